// The dial-up password in the secret store, or for the session with one warning.
#include "agent/config/dialup_password.h"

#include <gtest/gtest.h>

#include "tests/support/fake_secret_store.h"

namespace {

class DialupPasswordTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeSecretStore::State> store = std::make_shared<FakeSecretStore::State>();
  DialupPassword password{std::make_unique<FakeSecretStore>(store)};
  std::vector<std::string> warnings;
  DialupPassword::Warn warn = [this](const std::string& line) { warnings.push_back(line); };
};

TEST_F(DialupPasswordTest, IsKeptInTheSecretStore) {
  store->holds = true;
  store->secret = "old secret";
  EXPECT_EQ(password.get(warn), "old secret");
  EXPECT_EQ(password.get(warn), "old secret");
  EXPECT_EQ(store->lookups, 1);
  password.set("new secret", warn);
  EXPECT_EQ(store->secret, "new secret");
  // An unchanged password is not stored again; an empty one removes the stored one.
  password.set("new secret", warn);
  EXPECT_EQ(store->stores, 1);
  password.set("", warn);
  EXPECT_FALSE(store->holds);
  password.set(std::string(60, 'p'), warn);
  EXPECT_EQ(store->secret, std::string(50, 'p'));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DialupPasswordTest, WithoutAStoreItLastsTheSessionAndSaysSoOnce) {
  store->answers = false;
  // Showing the password in a dialog says nothing; using it does.
  EXPECT_EQ(password.get(nullptr), "");
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(password.get(warn), "");
  password.set("secret", warn);
  EXPECT_EQ(password.get(warn), "secret");
  password.set("other", warn);
  EXPECT_EQ(password.get(warn), "other");
  EXPECT_EQ(warnings,
            std::vector<std::string>{"! WARNING: No secret store answers: the dial-up password "
                                     "is kept for this session only"});
}

}  // namespace
