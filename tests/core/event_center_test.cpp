/*
 * Exercises the process-wide event registry: which listeners a broadcast reaches, in what order,
 * and what happens when signatures disagree. Listener objects append what they hear to the
 * fixture's journal, while engine log lines go to a second list, so delivery can be checked as
 * plain text. The first listener added to an event fixes its signature until the last one is
 * removed. Using other types against a live entry throws EventCenterError; without an entry, a
 * removal only logs and a broadcast does nothing. The registry is static, so the fixture clears it
 * before and after each of its tests.
 */
#include "game/core/event_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

using game::Callback;
using game::EventCenter;
using game::EventCenterError;
using game::EventType;

namespace {

// A panel-like owner that records what it heard.
struct Listener {
  std::string name;
  // Borrowed from the fixture and shared by several listeners, so the entries keep the order of
  // calls across them. It must outlive the broadcasts.
  std::vector<std::string>* journal;
  void OnGold(int v) { journal->push_back(name + ":" + std::to_string(v)); }
  void OnMusic(bool on) { journal->push_back(name + (on ? ":on" : ":off")); }
  void OnSignin() { journal->push_back(name + ":signin"); }
  void OnTimer(const std::string& text) { journal->push_back(name + ":" + text); }
};

// Builds a new Callback on each call. Two results for the same Listener still compare equal,
// because owner and handler decide equality, so a test can add with one and remove with another.
Callback<int> Gold(Listener* l) { return Callback<int>::Bind(l, &Listener::OnGold); }

class EventCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a test, and a leftover listener would point at an owner that has been
    // destroyed.
    EventCenter::Clear();
    engine::Log::SetStderrEnabled(false);
    // The sink captures this, and each line is copied into a string because the view need not stay
    // valid after the call.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    // Detach before the fixture is destroyed, or later log lines would be appended to a dead
    // vector.
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderrEnabled(true);
    EventCenter::Clear();
  }
  // Searches for a substring, so the expected text may have other content around it in the line.
  bool Logged(const std::string& text) const {
    for (const auto& l : logs) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> journal;
  std::vector<std::string> logs;
};

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(EventCenter::Broadcast(EventType::GoldChange, 5));
  EXPECT_NO_THROW(EventCenter::Broadcast(EventType::Signin));
  // A broadcast leaves no entry behind, so it fixes no signature for later listeners.
  EXPECT_FALSE(EventCenter::HasEntry(EventType::GoldChange));
}

TEST_F(EventCenterTest, ListenersAreCalledInOrderWithThePayload) {
  Listener a{"a", &journal}, b{"b", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  EventCenter::AddListener(EventType::GoldChange, Gold(&b));
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));  // twice: called twice
  EventCenter::Broadcast(EventType::GoldChange, 120);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:120", "b:120", "a:120"}));
}

TEST_F(EventCenterTest, AddingADifferentSignatureFailsAndKeepsTheFirst) {
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  try {
    // Throws without changing the list: the count stays 1 and the Callback<int> still hears the 7
    // below.
    EventCenter::AddListener(EventType::GoldChange, Callback<bool>::Bind(&a, &Listener::OnMusic));
    FAIL() << "expected an error";
  } catch (const EventCenterError& e) {
    EXPECT_STREQ(e.what(),
                 "尝试为事件GoldChange添加不同类型的委托，当前事件所对应委托是Callback<int>，要添加的委托类型为Callback<bool>");
  }
  EXPECT_EQ(EventCenter::ListenerCount(EventType::GoldChange), 1u);
  EventCenter::Broadcast(EventType::GoldChange, 7);
  EXPECT_EQ(journal, std::vector<std::string>{"a:7"});
}

TEST_F(EventCenterTest, FreshlyMadeListenerRemovesTheOneAddedAndDeletesTheEntry) {
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  EventCenter::RemoveListener(EventType::GoldChange, Gold(&a));  // a new Callback object
  EXPECT_FALSE(EventCenter::HasEntry(EventType::GoldChange));
  EventCenter::Broadcast(EventType::GoldChange, 1);
  EXPECT_TRUE(journal.empty());
  // The entry is gone, so another signature may now start it afresh.
  EXPECT_NO_THROW(EventCenter::AddListener(EventType::GoldChange, Callback<bool>::Bind(&a, &Listener::OnMusic)));
}

TEST_F(EventCenterTest, RemovalTakesTheLastEqualListenerOnly) {
  // The listener other equals a in name and journal but lives at another address, and that alone
  // makes it a different owner.
  Listener a{"a", &journal}, b{"b", &journal}, other{"a", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  EventCenter::AddListener(EventType::GoldChange, Gold(&b));
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  // The list goes from a, b, a to a, b. Taking the first match would leave b, a, which the journal
  // check below would catch.
  EventCenter::RemoveListener(EventType::GoldChange, Gold(&a));
  // Same handler, different owner: not equal, nothing removed.
  EventCenter::RemoveListener(EventType::GoldChange, Gold(&other));
  // Same owner, different handler of the same signature: not equal either.
  EventCenter::RemoveListener(EventType::GoldChange, Callback<int>(&a, "another handler", [](int) {}));
  EventCenter::Broadcast(EventType::GoldChange, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventCenterTest, RemovingWithTheWrongSignatureFailsAndKeepsTheList) {
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  try {
    // A wrong signature is an error here, unlike the removal of an unknown owner in the previous
    // test, where the signature fits and nothing happens.
    EventCenter::RemoveListener(EventType::GoldChange, Callback<std::string>::Bind(&a, &Listener::OnTimer));
    FAIL() << "expected an error";
  } catch (const EventCenterError& e) {
    EXPECT_STREQ(e.what(),
                 "移除监听错误：尝试为事件GoldChange移除不同类型的委托，当前委托类型为Callback<int>，要移除的委托类型为Callback<string>");
  }
  EXPECT_EQ(EventCenter::ListenerCount(EventType::GoldChange), 1u);
}

TEST_F(EventCenterTest, RemovingFromAnEventWithoutEntryOnlyLogs) {
  Listener a{"a", &journal};
  // With no entry there is no signature to disagree with, so the log line is what shows that the
  // removal missed.
  EXPECT_NO_THROW(EventCenter::RemoveListener(EventType::TurnTimer, Callback<std::string>::Bind(&a, &Listener::OnTimer)));
  EXPECT_TRUE(Logged("移除监听错误：没有事件码TurnTimer"));
}

TEST_F(EventCenterTest, BroadcastWithOtherPayloadTypesFails) {
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::GoldChange, Gold(&a));
  const char* message = "广播事件错误：事件GoldChange对应的委托有不同类型";
  // Takes a callable so that one try block serves several argument lists. ADD_FAILURE does not
  // return, and a missing error in one case leaves the others to run.
  auto expectBroadcastError = [&](auto&& broadcast) {
    try {
      broadcast();
      ADD_FAILURE() << "expected an error";
    } catch (const EventCenterError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  expectBroadcastError([] { EventCenter::Broadcast(EventType::GoldChange); });
  // In an ordinary call bool and float would convert to int, but here the payload types must match
  // the listener's; text literals are the exception, shown in the next test.
  expectBroadcastError([] { EventCenter::Broadcast(EventType::GoldChange, true); });
  expectBroadcastError([] { EventCenter::Broadcast(EventType::GoldChange, 1.5f); });
  expectBroadcastError([] { EventCenter::Broadcast(EventType::GoldChange, 1, 2); });
  // The check comes before delivery, so the listener heard nothing from the four attempts.
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventCenterTest, TextPayloadsArriveAsStrings) {
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::TurnTimer, Callback<std::string>::Bind(&a, &Listener::OnTimer));
  // A literal is not a std::string by type, so it has to be converted before the signature is
  // compared or this would throw.
  EventCenter::Broadcast(EventType::TurnTimer, "2021/1/11 16:30:00");
  EventCenter::Broadcast(EventType::TurnTimer, std::string("x"));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2021/1/11 16:30:00", "a:x"}));
}

TEST_F(EventCenterTest, RemovalDuringABroadcastTakesEffectFromTheNextOne) {
  Listener b{"b", &journal};
  int firstCalls = 0;
  // The first listener removes b (added after it) and adds a newcomer.
  Callback<int> remover(&firstCalls, "remover", [&](int) {
    // The first broadcast runs over the list as it was at the start: remover, b. So b still hears
    // 1 although it has just been removed, and the newcomer does not.
    ++firstCalls;
    EventCenter::RemoveListener(EventType::GoldChange, Gold(&b));
    EventCenter::AddListener(EventType::GoldChange, Callback<int>(&journal, "newcomer", [&](int v) {
      journal.push_back("new:" + std::to_string(v));
    }));
  });
  EventCenter::AddListener(EventType::GoldChange, remover);
  EventCenter::AddListener(EventType::GoldChange, Gold(&b));
  EventCenter::Broadcast(EventType::GoldChange, 1);
  EXPECT_EQ(journal, std::vector<std::string>{"b:1"});
  journal.clear();
  // Left in, remover would run again and add a second newcomer. The stored listener is found
  // through the same owner and label.
  EventCenter::RemoveListener(EventType::GoldChange, remover);
  EventCenter::Broadcast(EventType::GoldChange, 2);
  EXPECT_EQ(journal, std::vector<std::string>{"new:2"});
  EXPECT_EQ(firstCalls, 1);
}

TEST_F(EventCenterTest, FivePayloadValuesAndNone) {
  std::string got;
  EventCenter::AddListener(EventType::Lucky, Callback<int, bool, float, std::string, int>(
                                                 nullptr, "five", [&](int a, bool b, float c, std::string d, int e) {
                                                   // std::to_string prints a float with six decimals,
                                                   // hence 2.500000 in the expected text.
                                                   got = std::to_string(a) + (b ? "T" : "F") + std::to_string(c) + d +
                                                         std::to_string(e);
                                                 }));
  EventCenter::Broadcast(EventType::Lucky, 1, true, 2.5f, "s", 9);
  EXPECT_EQ(got, "1T2.500000s9");
  Listener a{"a", &journal};
  EventCenter::AddListener(EventType::Signin, Callback<>::Bind(&a, &Listener::OnSignin));
  EventCenter::Broadcast(EventType::Signin);
  EXPECT_EQ(journal, std::vector<std::string>{"a:signin"});
}

TEST(EventTypeNames, MatchTheEnumeration) {
  EXPECT_EQ(game::EventTypeName(EventType::Music), "Music");
  EXPECT_EQ(game::EventTypeName(EventType::WishAdsNum), "WishAdsNum");
  // Inserting an enumerator ahead of these would shift their values and fail here.
  EXPECT_EQ(static_cast<int>(EventType::WishAdsNum), 17);
  EXPECT_EQ(static_cast<int>(EventType::GoldChange), 12);
  // A value with no name falls back to its decimal digits.
  EXPECT_EQ(game::EventTypeName(static_cast<EventType>(40)), "40");
}

}  // namespace
