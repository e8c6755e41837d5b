// A secret store for tests, so that no test reaches the desktop's own. The test keeps the
// shared state to answer as it likes and to look at what was stored.
#pragma once

#include <memory>
#include <string>

#include "agent/config/secret_store.h"

class FakeSecretStore : public SecretStore {
 public:
  struct State {
    bool answers = true;  // false: behaves as if no secret store were running
    bool holds = false;
    std::string secret;
    int lookups = 0;
    int stores = 0;
  };

  explicit FakeSecretStore(std::shared_ptr<State> state) : state_(std::move(state)) {}

  Result lookup(std::string& secret) override {
    ++state_->lookups;
    if (!state_->answers) return Result::kNoStore;
    if (!state_->holds) return Result::kNotFound;
    secret = state_->secret;
    return Result::kOk;
  }
  Result store(std::string_view secret) override {
    ++state_->stores;
    if (!state_->answers) return Result::kNoStore;
    state_->holds = !secret.empty();
    state_->secret = secret;
    return Result::kOk;
  }

 private:
  std::shared_ptr<State> state_;
};
