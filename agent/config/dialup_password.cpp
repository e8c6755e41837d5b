// Keeping the dial-up password out of the registry.
#include "agent/config/dialup_password.h"

#include "agent/config/settings.h"

DialupPassword::DialupPassword(std::unique_ptr<SecretStore> store) : store_(std::move(store)) {}

void DialupPassword::warn_if_session_only(const Warn& warn) {
  // Warns at most once per object, and only through a non-empty `warn`. So get(nullptr) from a
  // dialog does not use up the single warning.
  if (!session_only_ || warned_ || !warn) return;
  warned_ = true;
  warn(kSessionOnlyPasswordWarning);
}

const std::string& DialupPassword::get(const Warn& warn) {
  // The store is asked only once. kNotFound leaves "" without marking the password as
  // session-only; kNoStore marks it.
  if (!looked_up_) {
    looked_up_ = true;
    std::string found;
    SecretStore::Result result = store_->lookup(found);
    if (result == SecretStore::Result::kOk) password_ = found.substr(0, kDialupTextSize);
    if (result == SecretStore::Result::kNoStore) session_only_ = true;
  }
  warn_if_session_only(warn);
  return password_;
}

void DialupPassword::set(const std::string& password, const Warn& warn) {
  std::string kept = password.substr(0, kDialupTextSize);
  // Storing is skipped only when the value is known to equal what was looked up or set. Truncating
  // first means a 60-character repeat of the same first 50 characters counts as unchanged.
  if (looked_up_ && kept == password_) return;
  looked_up_ = true;
  password_ = kept;
  if (store_->store(password_) == SecretStore::Result::kNoStore) session_only_ = true;
  warn_if_session_only(warn);
}
