// The dial-up password. It is a secret: it never goes into the registry, in the clear or
// scrambled. It is kept in the desktop's secret store, looked up there the first time it is
// needed (dialling, or a dialog that shows it). Where no secret store answers, it is kept for
// this session only, and one history warning says so.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "agent/config/secret_store.h"

class DialupPassword {
 public:
  // Receives the warning line for the history.
  using Warn = std::function<void(const std::string&)>;

  explicit DialupPassword(std::unique_ptr<SecretStore> store);

  // The password; "" if none is kept. `warn` (may be empty, for a dialog that only shows the
  // password) hears once that no secret store answers.
  const std::string& get(const Warn& warn);
  // Replaces the password (at most 50 characters are kept) and stores it.
  void set(const std::string& password, const Warn& warn);

 private:
  void warn_if_session_only(const Warn& warn);

  std::unique_ptr<SecretStore> store_;
  std::string password_;
  bool looked_up_ = false;
  bool session_only_ = false;  // no secret store answered
  bool warned_ = false;
};

// The warning written once when no secret store answers.
inline constexpr const char* kSessionOnlyPasswordWarning =
    "! WARNING: No secret store answers: the dial-up password is kept for this session only";
