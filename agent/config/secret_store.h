// Where secrets are kept: the desktop's secret store, reached through the Secret Service.
// Tests put their own store in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class SecretStore {
 public:
  enum class [[nodiscard]] Result{
      kOk,
      kNotFound,  // the store answered and holds no such secret
      kNoStore,   // no secret store answered
  };

  virtual ~SecretStore() = default;
  // The stored secret.
  virtual Result lookup(std::string& secret) = 0;
  // Keeps `secret`; an empty one removes what was kept.
  virtual Result store(std::string_view secret) = 0;
};

// The dial-up password's place in the desktop's secret store (libsecret).
std::unique_ptr<SecretStore> make_desktop_secret_store();
