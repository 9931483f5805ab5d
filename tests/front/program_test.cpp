// The dressup program run as a child process: the drive protocol end to end,
// and the one-line diagnostics of bad starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/bundle.h"
#include "engine/front/picture.h"
#include "tests/front/test_support.h"

// Each test starts the built program as a child process, feeds it standard input from a file and
// judges it by its exit status, standard output and standard error. RunProgram does this for every
// test, with a changed copy of this process's environment. The two drive tests write all their
// commands up front, one JSON object a line, and afterwards match the replies to the steps by
// position. The steps of a session act on one running program, so each depends on the state the
// earlier ones left.
extern char** environ;

namespace {

using nlohmann::json;

// The status stays -1 when the program could not be started; 128 and above means that a signal
// ended it.
struct Result {
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing file looks the same as an
// empty one.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the program with the given arguments, standard input and environment
// changes ("NAME=value" sets, "-NAME" removes).
Result RunProgram(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& envChanges = {}) {
  fronttest::TempDir io;
  {
    // Input and output go through files, not pipes, so neither process can block on a full pipe
    // while this one simply waits. The stream closes here, before the child opens the file.
    std::ofstream(io / "in") << input;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto removeVar = [&](const std::string& name) {
    // Matching the name together with its '=' at the start keeps other variables: removing DISPLAY
    // leaves WAYLAND_DISPLAY alone.
    std::erase_if(env, [&](const std::string& kv) { return kv.rfind(name + "=", 0) == 0; });
  };
  for (const auto& c : envChanges) {
    if (c[0] == '-') {
      removeVar(c.substr(1));
    } else {
      // The inherited value goes first, since two entries of one name would leave it open which of
      // them the child sees.
      removeVar(c.substr(0, c.find('=')));
      env.push_back(c);
    }
  }
  std::vector<char*> argv;
  std::string program = DRESSUP_PROGRAM;
  argv.push_back(program.data());
  // argv wants writable character pointers, so the arguments are copied. The strings must stay
  // unchanged from here until the spawn, because argv points into them.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // These opens happen in the child and become its descriptors 0, 1 and 2; this process keeps its
  // own streams.
  posix_spawn_file_actions_addopen(&fa, 0, (io / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Result r;
  if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&fa);
    return r;
  }
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention: an abort, signal 6, becomes 134, so it cannot be taken for an
  // ordinary exit with a small code.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Read after the child has ended, so the output is complete, and before the temporary folder is
  // removed on return.
  r.out = Slurp(io / "out");
  r.err = Slurp(io / "err");
  return r;
}

// A final newline adds no empty line: "a\nb\n" gives two lines. Empty lines in between are kept
// and counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) lines.push_back(l);
  return lines;
}

// Counts lines, not occurrences: a line that holds the part twice counts once.
size_t CountContaining(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (auto& l : Lines(text)) n += l.find(part) != std::string::npos;
  return n;
}

TEST(Program, DriveSessionAnswersEveryLineInOrder) {
  fronttest::TempDir data;
  const std::string shot = data / "shot.png";
  const std::string H = "CanvasRoot/Canvas/Home/";
  struct Step {
    json command;
    std::function<void(const json&)> check;
  };
  const std::vector<Step> steps = {
      {{{"cmd", "advance"}, {"seconds", 1}},
       [](const json& r) {
         // One second of game time is 60 frames, which takes the clock from the 09:30:00 given by
         // --now to 09:30:01.
         EXPECT_EQ(r["frames"], 60);
         EXPECT_EQ(r["now"], "2027-01-05 09:30:01") << "the wall clock moves with game time";
       }},
      {{{"cmd", "tap"}, {"path", H + "Switch"}}, [&](const json& r) { EXPECT_EQ(r["hit"], H + "Switch"); }},
      {{{"cmd", "query"}, {"path", H + "Switch"}}, [](const json& r) { EXPECT_EQ(r["isOn"], false) << "the tap reached the toggle"; }},
      {{{"cmd", "tap"}, {"path", H + "Blocked"}},
       [&](const json& r) {
         EXPECT_EQ(r["ok"], false);
         EXPECT_NE(r["error"].get<std::string>().find("covered by '" + H + "Overlay'"), std::string::npos) << r;
       }},
      {{{"cmd", "tap"}, {"path", H + "Hidden"}},
       [](const json& r) { EXPECT_NE(r["error"].get<std::string>().find("inactive"), std::string::npos) << r; }},
      {{{"cmd", "tap"}, {"path", H + "Missing"}},
       [](const json& r) { EXPECT_NE(r["error"].get<std::string>().find("no object"), std::string::npos) << r; }},
      {{{"cmd", "tap"}, {"panel", "DicePanel"}, {"path", "BG"}},
       [](const json& r) { EXPECT_NE(r["error"].get<std::string>().find("not available"), std::string::npos) << r; }},
      {{{"cmd", "tap"}, {"path", H + "NameField"}}, [](const json& r) { EXPECT_EQ(r["ok"], true) << r; }},
      {{{"cmd", "type"}, {"text", "Anna 安娜"}}, [](const json& r) { EXPECT_EQ(r["text"], "Anna 安娜"); }},
      // The first back closes the keyboard, the second presses the top window's close button.
      {{{"cmd", "back"}}, [](const json& r) { EXPECT_TRUE(r["pressed"].is_null()) << r; }},
      {{{"cmd", "back"}}, [](const json& r) { EXPECT_EQ(r["pressed"], "CanvasRoot/CanvasWindows/Dialog/BG/Close"); }},
      {{{"cmd", "drag"}, {"path", H + "Sticker"}, {"dx", 300}, {"dy", 0}},
       [&](const json& r) {
         EXPECT_EQ(r["pressed"], H + "Sticker");
         EXPECT_EQ(r["dropOn"], H + "Trash/Delete") << "the object under the pointer at the drag's end";
       }},
      {{{"cmd", "drag"}, {"path", H + "Volume"}, {"dx", 100}, {"dy", 0}}, [](const json& r) { EXPECT_EQ(r["ok"], true); }},
      {{{"cmd", "query"}, {"path", H + "Volume"}},
       [](const json& r) { EXPECT_NEAR(r["value"].get<double>(), 0.75, 0.01) << "a 100 px drag over a 400 px slider"; }},
      {{{"cmd", "query"}, {"path", H + "Nothing"}}, [](const json& r) { EXPECT_EQ(r["exists"], false); }},
      {{{"cmd", "panels"}}, [](const json& r) { EXPECT_EQ(r["ok"], false); }},
      {{{"cmd", "clock"}, {"add_seconds", 3600}}, [](const json& r) { EXPECT_EQ(r["now"], "2027-01-05 10:30:01"); }},
      {{{"cmd", "focus"}, {"state", "lost"}}, [](const json& r) { EXPECT_EQ(r["focused"], false); }},
      {{{"cmd", "files"}, {"dir", ""}},
       [](const json& r) {
         bool log = false;
         for (auto& f : r["files"]) log |= f["name"] == "game.log";
         EXPECT_TRUE(log) << "the log file lives in the data folder: " << r;
       }},
      {{{"cmd", "files"}, {"dir", "../etc"}}, [](const json& r) { EXPECT_EQ(r["ok"], false); }},
      {{{"cmd", "screenshot"}, {"file", shot}}, [](const json& r) { EXPECT_EQ(r["width"], 540); }},
      {{{"cmd", "advance"}, {"seconds", "soon"}}, [](const json& r) { EXPECT_EQ(r["ok"], false); }},
      {{{"cmd", "fly"}}, [](const json& r) { EXPECT_EQ(r["error"], "unknown command 'fly'"); }},
      {{{"cmd", "quit"}}, [](const json& r) { EXPECT_EQ(r["ok"], true); }},
  };
  std::string input;
  for (auto& s : steps) input += s.command.dump() + "\n";
  // Puts the bad line just before the last command, so that the program is still running to answer
  // it. The last line is its dump plus a newline, hence the further 1 taken from the position.
  input.insert(input.size() - steps.back().command.dump().size() - 1, "this is not json\n");
  const Result r = RunProgram({"--headless", "--drive", "--show", "Fixture/DriveTest", "--data-dir", data.path(), "--now",
                        "2027-01-05 09:30:00", "--seed", "7"},
                       input);
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  // One more reply than steps, for the line that is not JSON.
  ASSERT_EQ(lines.size(), steps.size() + 1) << "one reply per command and nothing else on stdout:\n" << r.out;
  size_t li = 0;
  for (size_t i = 0; i < steps.size(); ++i, ++li) {
    // The bad line's reply comes just before that of the last step. Reading it moves li one ahead
    // of i, so the last step still gets its own reply.
    if (i == steps.size() - 1) {
      const json bad = json::parse(lines[li++]);
      EXPECT_EQ(bad["ok"], false);
      EXPECT_NE(bad["error"].get<std::string>().find("not a JSON object"), std::string::npos);
    }
    SCOPED_TRACE(steps[i].command.dump());
    const json reply = json::parse(lines[li]);
    // Checked before the step's own test, so a reply of the wrong shape is shown whole.
    ASSERT_TRUE(reply.contains("ok")) << lines[li];
    steps[i].check(reply);
  }
  std::vector<uint8_t> png;
  std::string err;
  ASSERT_TRUE(engine::ReadWholeFile(shot, png, &err)) << err;
  engine::Picture pic;
  ASSERT_TRUE(engine::DecodePngRGB24(png, pic, &err)) << err;
  // Together with the width in the screenshot's reply this fixes the picture at 540 x 960.
  EXPECT_EQ(pic.height, 960);
}

// Typing goes through SDL's event queue and the front end's event handling,
// as from a keyboard and an input method: composition, commit, the name
// field's limit of 12 code points, keys, copy and paste.
TEST(Program, TypingAndAnInputMethodReachTheFieldThroughSdlEvents) {
  fronttest::TempDir data;
  const std::string F = "CanvasRoot/Canvas/Home/NameField";
  // Each of these characters is three bytes in UTF-8 but a single code point, so a limit or caret
  // counted in bytes would show up below.
  const std::string ni = "\xE4\xBD\xA0";     // 你
  const std::string hao = "\xE5\xA5\xBD";    // 好
  const std::string de = "\xE7\x9A\x84";     // 的
  struct Step {
    json command;
    std::function<void(const json&)> check;
  };
  const std::vector<Step> steps = {
      {{{"cmd", "tap"}, {"path", F}}, [](const json& r) { EXPECT_EQ(r["ok"], true) << r; }},
      {{{"cmd", "type"}, {"compose", "ni"}},
       [](const json& r) {
         EXPECT_EQ(r["text"], "") << "a composition is not text yet";
         EXPECT_EQ(r["composition"], "ni");
       }},
      {{{"cmd", "query"}, {"path", F}},
       [](const json& r) {
         EXPECT_EQ(r["shown"], "ni") << "but it shows";
         EXPECT_EQ(r["editing"], true);
       }},
      {{{"cmd", "type"}, {"text", ni}},
       [&](const json& r) {
         EXPECT_EQ(r["text"], ni) << "committed";
         EXPECT_EQ(r["composition"], "");
       }},
      {{{"cmd", "type"}, {"text", "abcdefghij"}}, [&](const json& r) { EXPECT_EQ(r["caret"], 11); }},
      // One place left: a long composition shows whole, its commit is cut to fit.
      {{{"cmd", "type"}, {"compose", "haode haode haode haode haode haode"}},
       [](const json& r) { EXPECT_EQ(r["composition"], "haode haode haode haode haode haode") << "longer than one event"; }},
      {{{"cmd", "type"}, {"text", hao + de}},
       [&](const json& r) {
         // One character and ten letters leave one of the 12 places, so the first committed
         // character fits and the second is dropped.
         EXPECT_EQ(r["text"], ni + "abcdefghij" + hao);
         EXPECT_EQ(r["composition"], "");
       }},
      {{{"cmd", "type"}, {"keys", {"ctrl+a", "ctrl+c"}}},
       [&](const json& r) {
         // The selection is counted in code points: it ends at 12 although the text is 3 + 10 + 3
         // = 16 bytes long.
         EXPECT_EQ(r["selection"], json::array({0, 12}));
         EXPECT_EQ(r["clipboard"], ni + "abcdefghij" + hao);
       }},
      {{{"cmd", "type"}, {"clipboard", "line1\nline2\r\nline3"}, {"keys", {"ctrl+v"}}},
       [](const json& r) { EXPECT_EQ(r["text"], "line1line2li") << "pasted over the selection, one line, 12 at most"; }},
      {{{"cmd", "type"}, {"keys", {"Home", "shift+Right", "shift+Right", "Delete", "End", "Left", "Backspace"}}},
       [](const json& r) {
         // From "line1line2li", the two shifted moves select "li" and Delete removes it, leaving
         // ten characters. End and Left put the caret at 9, and Backspace takes the "l" before it,
         // so the caret ends at 8.
         EXPECT_EQ(r["text"], "ne1line2i");
         EXPECT_EQ(r["caret"], 8);
       }},
      {{{"cmd", "type"}, {"keys", {"ctrl+x"}}}, [](const json& r) { EXPECT_EQ(r["text"], "ne1line2i") << "nothing selected"; }},
      {{{"cmd", "type"}, {"keys", {"Return"}}}, [](const json& r) { EXPECT_EQ(r["editing"], false) << "Enter ends a one-line edit"; }},
      {{{"cmd", "type"}, {"text", "x"}},
       [](const json& r) { EXPECT_NE(r.value("error", "").find("no input field"), std::string::npos) << r; }},
      {{{"cmd", "tap"}, {"path", F}}, [](const json& r) { EXPECT_EQ(r["ok"], true) << r; }},
      {{{"cmd", "type"}, {"keys", {"Hyper+Q"}}},
       [](const json& r) { EXPECT_NE(r.value("error", "").find("unknown key"), std::string::npos) << r; }},
      {{{"cmd", "quit"}}, [](const json& r) { EXPECT_EQ(r["ok"], true); }},
  };
  std::string input;
  for (auto& st : steps) input += st.command.dump() + "\n";
  // SDL's offscreen driver needs no display but still gives the program video and an event queue.
  // Setting it here replaces any inherited choice.
  const Result r = RunProgram({"--headless", "--drive", "--show", "Fixture/DriveTest", "--data-dir", data.path()}, input,
                              {"SDL_VIDEODRIVER=offscreen"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), steps.size()) << r.out;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].command.dump());
    const json reply = json::parse(lines[i]);
    steps[i].check(reply);
  }
}

TEST(Program, WithoutADisplaySaysSoInOneLineAndFails) {
  fronttest::TempDir data;
  // All three must go: the first two lead SDL to a display, and the third could name a driver that
  // works without one.
  const Result r = RunProgram({"--data-dir", data.path()}, "", {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"});
  EXPECT_NE(r.status, 0);
  // Exactly one line, so extra messages from the failed start count as a failure too.
  ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(Program, MissingOrMalformedTemplateGivesOneErrorLine) {
  fronttest::TempDir content;
  std::filesystem::create_directories(content / "Fixture");
  // The number where a name belongs is on the third line of this text, which is the 3 in the
  // expected "Broken.json:3:".
  std::ofstream(content / "Fixture/Broken.json") << "{\n  \"name\": \"Broken\",\n  \"children\": [ {\"name\": 3} ]\n}\n";
  struct Case {
    const char* path;
    const char* mention;
  };
  for (const Case c : {Case{"Fixture/NoSuchPanel", "Fixture/NoSuchPanel"}, Case{"Fixture/Broken", "Broken.json:3:"}}) {
    SCOPED_TRACE(c.path);
    fronttest::TempDir data;
    // DRESSUP_CONTENT points the program at the temporary folder, which holds only the broken
    // template, so the other path cannot be found there.
    const Result r = RunProgram({"--render-template", c.path, "--out", data / "x.png", "--data-dir", data.path()}, "",
                         {"DRESSUP_CONTENT=" + content.str()});
    EXPECT_EQ(r.status, 1);
    // Together the two counts demand a single error line and a single line that names the
    // template.
    EXPECT_EQ(CountContaining(r.err, "[error]"), 1u) << r.err;
    EXPECT_EQ(CountContaining(r.err, c.mention), 1u) << r.err;
    // A failed render must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
  }
}

TEST(Program, HeadlessWithoutDriveRunsTheAskedFramesAndEnds) {
  fronttest::TempDir data;
  // Without --drive the frame count ends the run, so an empty input is enough.
  const Result r = RunProgram({"--headless", "--frames", "120", "--data-dir", data.path()}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountContaining(r.err, "[error]"), 0u) << r.err;
  EXPECT_EQ(r.out, "") << "nothing but drive replies ever goes to stdout";
}

}  // namespace
