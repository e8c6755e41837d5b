// The desktop's secret store through libsecret: one item, the dial-up password.
#include "agent/config/secret_store.h"

#include <libsecret/secret.h>

namespace {

// The item's kind: one string attribute telling what the secret is for.
SecretSchema make_dialup_schema() {
  // Value-initialised, so the attribute slots after the first stay empty and end the schema's
  // attribute list.
  SecretSchema schema{};
  schema.name = "Pelliver.DialupPassword";
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}
const SecretSchema kDialupSchema = make_dialup_schema();

// Lookup, store and clear all pass this same attribute, so all three address one item.
constexpr const char* kPurpose = "dial-up";

// Owns a GError.
struct ErrorHolder {
  GError* error = nullptr;
  // Frees the error on every return path of lookup and store.
  ~ErrorHolder() {
    if (error) g_error_free(error);
  }
};

class DesktopSecretStore : public SecretStore {
 public:
  Result lookup(std::string& secret) override {
    ErrorHolder failure;
    gchar* found = secret_password_lookup_sync(&kDialupSchema, nullptr, &failure.error, "purpose",
                                               kPurpose, nullptr);
    // Any reported error counts as no store answering. A null result without an error means the
    // store answered but holds no such item.
    if (failure.error) return Result::kNoStore;
    if (!found) return Result::kNotFound;
    // The text is copied before secret_password_free releases libsecret's buffer.
    secret = found;
    secret_password_free(found);
    return Result::kOk;
  }

  Result store(std::string_view secret) override {
    ErrorHolder failure;
    // An empty secret clears the item instead of storing an empty password. Either way, the result
    // depends only on whether an error was reported.
    if (secret.empty()) {
      secret_password_clear_sync(&kDialupSchema, nullptr, &failure.error, "purpose", kPurpose,
                                 nullptr);
    } else {
      // A string_view need not end in a zero byte, so the copy gives libsecret a terminated
      // string.
      std::string text(secret);
      secret_password_store_sync(&kDialupSchema, SECRET_COLLECTION_DEFAULT,
                                 "Pelliver dial-up password", text.c_str(), nullptr, &failure.error,
                                 "purpose", kPurpose, nullptr);
    }
    return failure.error ? Result::kNoStore : Result::kOk;
  }
};

}  // namespace

std::unique_ptr<SecretStore> make_desktop_secret_store() {
  return std::make_unique<DesktopSecretStore>();
}
