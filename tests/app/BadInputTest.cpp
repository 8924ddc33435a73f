// The program given bad input from every door (command line, console, recordings): each case
// ends in one error line and a non-zero exit, or runs correctly; none hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

// Generous for a run of a few frames; a hang is killed at it.
constexpr int kLimit = 10;

// Each test works in a temporary folder of its own with a full copy of the content, so it may
// overwrite project and scene files without touching the source tree. Scene 1 is replaced by one
// that logs nothing, which lets the tests count the lines on the error stream.
class BadInputTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-bad"};
  // Initialised from temp, so temp has to stay declared before it.
  fs::path dir = temp.path();
  std::string content;
  void SetUp() override {
    fs::create_directories(dir / "data");
    // The real content with a quiet scene 1: nothing in it logs.
    fs::copy(ZF_CONTENT, dir / "content", fs::copy_options::recursive);
    content = (dir / "content").string();
    write(dir / "content" / "scenes" / "1.json",
          R"({"objects": [{"name": "Box", "position": [0, 1, 0]}]})");
  }
  std::string base() const {
    return "--data-dir " + (dir / "data").string() + " --content " + content;
  }
  // The arguments may carry shell quotes, as in --max-fps ' 5'. A run that goes on past kLimit is
  // killed and so fails its exit code check instead of stopping the whole suite.
  RunResult run(const std::string& args) { return runZonefall(base() + " " + args, kLimit); }
  static void write(const fs::path& p, const std::string& text) {
    // Binary mode keeps NUL bytes and line ends as given. The stream is a temporary, closed at the
    // end of the statement, so the file is complete before the program starts.
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static int lines(const std::string& s) {
    // Counts newlines, so an error text without a final newline counts as 0 and fails a check for
    // one line.
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
  }
  // A recording of 70 frames of scene 1 (a checksum at frame 60).
  std::string record() {
    const std::string rec = (dir / "run.rec").string();
    // The seed and the frame count are fixed because the tampering test searches the text for
    // them, as in "seed":7 and "f 30 ".
    const auto r = run("--scene 1 --seed 7 --frames 70 --record " + rec);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return read(rec);
  }
};

// The scene number test below uses args for a scene's text instead of arguments.
struct Refusal {
  std::string args;
  const char* fragment;  // in the one error line
};

TEST_F(BadInputTest, CommandLineNumbersAndFilesAreCheckedAtTheDoor) {
  // The length is given because a string built from the bare literal would end at the NUL. It
  // covers 15 bytes of valid JSON, the NUL, 7 bytes of garbage and the literal's own terminator,
  // so the first NUL is byte 16 counted from 1.
  write(dir / "nul.json", std::string("{\"android\": {}}\0garbage", 24));
  std::string binary(256, '\0');
  // Holds each byte value once, in order, which makes the very first byte the NUL that the error
  // names.
  for (int i = 0; i < 256; ++i)
    binary[i] = static_cast<char>(i);
  write(dir / "binary.json", binary);
  const std::string nulConfig = "--host-config " + (dir / "nul.json").string();
  const std::string binaryConfig = "--host-config " + (dir / "binary.json").string();
  // Many of these are values that a lenient parser would take: hexadecimal, a leading space, an
  // exponent, nan and inf. 1e-300 is above zero but far below the shortest frame time, and the
  // twenty nines do not fit in 64 bits. /dev/zero never ends, so the size limit has to stop the
  // reading, while /dev/full opens but fails on writing.
  const Refusal cases[] = {
      {"--max-fps 0x10", "--max-fps: not a whole number in decimal: 0x10"},
      {"--max-fps ' 5'", "--max-fps: not a whole number in decimal:  5"},
      {"--max-fps 1e1", "--max-fps: not a whole number in decimal: 1e1"},
      {"--scene 1 --frames 2 " + nulConfig, "nul.json: not text: a NUL byte at byte 16"},
      {"--scene 1 --frames 2 " + binaryConfig, "binary.json: not text: a NUL byte at byte 1"},
      {"--dt nan", "--dt: a frame time in seconds from 0.0001 to 1, not nan"},
      {"--dt inf", "--dt: a frame time"},
      {"--dt 1e-300", "--dt: a frame time"},
      {"--dt x", "--dt: \"x\" is not a number"},
      {"--seconds nan", "--seconds: a number of seconds"},
      {"--seconds -1", "--seconds: a number of seconds"},
      {"--frames 99999999999999999999", "--frames: a number of frames"},
      {"--frames -1", "--frames: a number of frames"},
      {"--frames 1.5", "--frames: a whole number of frames, not 1.5"},
      {"--seed -1", "--seed: a whole number"},
      {"--seed 1.5", "--seed: a whole number"},
      {"--seed 1e30", "--seed: a whole number"},
      {"--scene 99999999999999999999", "--scene: no scene with build index"},
      {"--script /dev/zero", "--script: /dev/zero is larger than 1 MiB"},
      {"--scene 1 --frames 5 --record /dev/full", "record: cannot write /dev/full"},
  };
  // Each refusal needs three things: a failing exit code, exactly one line, and the expected words
  // in it.
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_EQ(lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST_F(BadInputTest, ConsoleNumbersAreCheckedAndTheRunGoesOn) {
  // Far longer than an error should quote. The answers below cut the name to 60 characters and an
  // ellipsis: "bogus" and 55 x, or "tag" and 57 x.
  const std::string huge(30000, 'x');
  const auto r =
      run("--scene 1 --exec 'timescale nan; timescale inf; timescale 1e30; timescale -1;"
          " frames 1e300; frames nan; wait 1e300; wait 1e7; axis Horizontal nan;"
          " axis Horizontal 1e30; set /Box.position [1e39, 0, 0]; get /Box.position;"
          " timescale 100; frames 3; get /Box.position; bogus" +
          huge + "; get /Box.tag" + huge + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Console errors are answers on the normal output, and the run still exits with 0. wait 1e7 is
  // within the range of seconds but asks for too many frames, so it meets the second limit. 1e39
  // does not fit in a float, whose largest value is about 3.4e38, so the box stays at [0,1,0]. The
  // two "ok" lines answer timescale 100, the upper bound itself, and frames 3.
  EXPECT_EQ(r.out,
            "error: timescale: a time scale from 0 to 100, not nan\n"
            "error: timescale: a time scale from 0 to 100, not inf\n"
            "error: timescale: a time scale from 0 to 100, not 1e+30\n"
            "error: timescale: a time scale from 0 to 100, not -1\n"
            "error: frames: a number of frames from 0 to 1e+08, not 1e+300\n"
            "error: frames: a number of frames from 0 to 1e+08, not nan\n"
            "error: wait: a number of seconds from 0 to 1e+07, not 1e+300\n"
            "error: wait: at most 100000000 frames at a time\n"
            "error: axis: an axis value from -1000 to 1000, not nan\n"
            "error: axis: an axis value from -1000 to 1000, not 1e+30\n"
            "error: number 1e+39 out of range\n"
            "[0.0,1.0,0.0]\n"
            "ok\nok\n"
            "[0.0,1.0,0.0]\n"
            "error: unknown command \"bogus" +
                std::string(55, 'x') +
                "…\"\n"
                "error: no property \"tag" +
                std::string(57, 'x') + "…\" on objects\n");
}

// Integers reach an operation or a field only when their type holds them; each other one is one
// error answer, and nothing changes.
TEST_F(BadInputTest, ConsoleIntegersOutOfTheirRangeChangeNothing) {
  // addCoin is called on the GameController and its effect is read from SavePlayerData, so the
  // scene needs both.
  write(dir / "content" / "scenes" / "1.json",
        R"({"objects": [{"name": "Box", "position": [0, 1, 0]},
            {"name": "PlayerData", "components": [{"type": "SavePlayerData"}]},
            {"name": "GameController", "components": [{"type": "GameController"}]}]})");
  const std::string pay = "call /GameController#GameController.addCoin ";
  // 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits, and 2147483648 is
  // one more than an int holds. 20.0 is accepted because its value is whole. The warning level
  // keeps ordinary log lines out of the error stream, which must be empty at the end.
  const auto r =
      run("--scene 1 --log-level warning --exec '" + pay + "1e300; " + pay + "4294967297; " + pay +
          "99999999999; " + pay + "2147483648; " + pay + "20.5; " + pay + "abc; " + pay +
          "20.0; get /PlayerData#SavePlayerData.coin; get "
          "/PlayerData#SavePlayerData.rank; set /Box.layer 2147483648; set /Box.layer "
          "99999; set /Box.layer -1; set /Box.layer 1.5; get /Box.layer; set "
          "/Box.layer 4; get /Box.layer'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string range = "is a whole number from -2147483648 to 2147483647, not ";
  // The coin reads exactly 20 after six refusals and one payment, so no refused value was added in
  // part. In the same way the layer still reads 0 after four refusals, before 4 is accepted.
  EXPECT_EQ(r.out, "error: argument 1 of addCoin " + range + "1e300\n" +
                       "error: argument 1 of addCoin " + range + "4294967297\n" +
                       "error: argument 1 of addCoin " + range + "99999999999\n" +
                       "error: argument 1 of addCoin " + range + "2147483648\n" +
                       "error: argument 1 of addCoin " + range + "20.5\n" +
                       "error: argument 1 of addCoin " + range + "abc\n" +
                       "ok\n20\n0\n"
                       "error: layer is a whole number from 0 to 31, not 2147483648\n"
                       "error: layer is a whole number from 0 to 31, not 99999\n"
                       "error: layer is a whole number from 0 to 31, not -1\n"
                       "error: layer is a whole number from 0 to 31, not 1.5\n"
                       "0\nok\n4\n");
  EXPECT_EQ(r.err, "");
}

// A second program on a data folder would save its copy of the record over the first's: it is
// refused while another holds the folder, and starts once it has gone.
TEST_F(BadInputTest, ASecondProgramOnTheDataFolderIsRefused) {
  const fs::path lockFile = dir / "data" / "zonefall.lock";
  // The test plays the first program itself by holding the lock. flock belongs to the open file,
  // so the program, which opens the file anew, finds it taken even though it is started from this
  // process.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  // The holder's process number is the content of the lock file. The refusal must quote it, so a
  // made-up number shows that it was read from there.
  ASSERT_EQ(::write(fd, "4242\n", 5), 5);
  auto r = run("--scene 1 --frames 2");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.err, "zonefall: the data folder " + (dir / "data").string() +
                       " is in use by another zonefall (process 4242); close it or pass another "
                       "--data-dir\n");
  // The refusal must come before the store is opened: not even an empty database may be left
  // behind.
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db"));
  ::close(fd);
  // Closing the descriptor dropped the lock but left the file in place. The start now succeeds, so
  // a leftover lock file alone does not block the folder.
  r = run("--scene 1 --frames 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(BadInputTest, EveryWayOfWritingTheZeroOffsetIsUtc) {
  // "-0" begins with a dash like an option, yet must be read as the value of --tz.
  for (const char* tz : {"0", "-0", "+0", "+00:00", "Z"}) {
    const auto r = run(std::string("--scene 1 --frames 2 --tz ") + tz);
    EXPECT_EQ(r.exitCode, 0) << tz << ": " << r.err;
  }
}

// Content is read from regular files only: a FIFO would hold the start forever, a link loop
// used to end in an internal error.
TEST_F(BadInputTest, SpecialFilesInTheContentAreRefusedWithOneLine) {
  struct Case {
    const char* file;
    bool fifo;  // else a link to itself
    const char* fragment;
  };
  const Case cases[] = {
      {"project.json", true, "project.json: is not a regular file"},
      {"scenes/1.json", true, "1.json: is not a regular file"},
      {"scenes/1.json", false, "1.json: cannot be read (Too many levels of symbolic links)"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "content" / c.file;
    // The real file is moved aside within the same temporary folder and moved back at the end of
    // the loop, so the next case starts from good content.
    fs::rename(file, dir / "kept");
    if (c.fifo)
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    else
      fs::create_symlink(file.filename(), file);
    // With no writer on the FIFO, a program that simply opened it for reading would wait until the
    // time limit.
    const auto r = run("--scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << c.file;
    EXPECT_EQ(lines(r.err), 1) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    // Removes the FIFO or the link itself; a link is not followed.
    fs::remove(file);
    fs::rename(dir / "kept", file);
  }
}

// Names that become paths stay inside their folder: a build entry or a template named
// "../x" or "/x" is refused, never read from outside the content.
TEST_F(BadInputTest, NamesThatWouldLeaveTheirFolderAreRefused) {
  // A valid scene just outside the content, where "../../evil" leads from content/scenes. As the
  // file exists and would load, only a check of the name can refuse it.
  write(dir / "evil.json", R"({"objects": [{"name": "Evil"}]})");
  const std::string outside = (dir / "evil").string();
  const fs::path project = dir / "content" / "project.json";
  const std::string good = read(project);
  struct Case {
    std::string build;     // the build list's second entry
    std::string scene;     // scene 1's text
    std::string fragment;  // of the one error line
  };
  const std::string plain = R"({"objects": [{"name": "Box"}]})";
  // The first two cases put the bad name in the build list, once relative and once absolute. The
  // third keeps the build list as it was and puts the name in a scene's template.
  const Case cases[] = {
      {"../../evil", plain, "build: \"../../evil\" is not a file name in scenes/"},
      {outside, plain, "\" is not a file name in scenes/"},
      {"1", R"({"objects": [{"name": "A", "template": "../../evil"}]})",
       "/A: template: expected a template name"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    // Swaps the first "1" in the project file, its quotes included, hence 3 characters. A case
    // whose build is 1 puts back the same text and leaves the project unchanged.
    text.replace(text.find("\"1\""), 3, "\"" + c.build + "\"");
    write(project, text);
    write(dir / "content" / "scenes" / "1.json", c.scene);
    const auto r = run("--scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << c.build;
    EXPECT_EQ(lines(r.err), 1) << c.build << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
  }
  write(project, good);
}

// References that name nothing are refused at load with one line naming what is missing: a
// scene of the build list without its file, a class that does not exist, a component the
// object does not hold or of another kind than the field's.
TEST_F(BadInputTest, ReferencesThatNameNothingAreRefusedAtLoad) {
  const fs::path project = dir / "content" / "project.json";
  const std::string good = read(project);
  struct Case {
    std::string build;  // the build list's second entry
    std::string components;
    std::string fragment;
  };
  // An object left open on purpose: each case adds one field and the closing brace.
  const std::string ai = R"({"type": "AIController", )";
  // "Player#Nope" is a proper file name that has no file, while the slash in "/Player#Nope"
  // already fails the check of the name. The references go from an unknown class, to a known class
  // that the object lacks, to a component that is there but of the wrong kind. muzzle and
  // OwnWeapon are both tried with the unknown class.
  const Case cases[] = {
      {"Player#Nope", "", "project.json: build: \"Player#Nope\" has no scene file "},
      {"/Player#Nope", "", "build: \"/Player#Nope\" is not a file name in scenes/"},
      {"1", ai + R"("muzzle": "/A#NoType"})",
       "/A: AIController.muzzle: reference \"/A#NoType\": there is no class \"NoType\""},
      {"1", ai + R"("OwnWeapon": "/A#NoType"})",
       "/A: AIController.OwnWeapon: reference \"/A#NoType\": there is no class \"NoType\""},
      {"1", ai + R"("OwnWeapon": "/A#Rigidbody"})",
       "/A: AIController.OwnWeapon: reference \"/A#Rigidbody\": the object has no Rigidbody"},
      {"1", ai + R"("muzzle": "/A#Rigidbody"})",
       "/A: AIController.muzzle: reference \"/A#Rigidbody\": a Rigidbody is not a Transform"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find("\"1\""), 3, "\"" + c.build + "\"");
    write(project, text);
    // The first two cases have no components, which leaves an empty list and a valid scene, so the
    // project file is the only thing wrong.
    write(dir / "content" / "scenes" / "1.json",
          R"({"objects": [{"name": "A", "components": [)" + c.components + "]}]}");
    const auto r = run("--scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << c.fragment;
    EXPECT_EQ(lines(r.err), 1) << c.fragment << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
  }
  write(project, good);
}

// Navigation settings that would bake no mesh, or sizes no bake can hold, are refused at load
// with the setting's name.
TEST_F(BadInputTest, NavigationSettingsThatMakeNoMeshAreRefused) {
  const fs::path project = dir / "content" / "project.json";
  const std::string good = read(project);
  // Each entry is a whole "key": value pair to write over the project's own. Both ends of a range
  // are tried, -1 below and 4294967295 above, and 91 is just past the steepest slope allowed.
  const std::pair<const char*, const char*> cases[] = {
      {"\"agentHeight\": 4294967295",
       "navigation: agentHeight: 4.29497e+09 is outside 0.01 to 100"},
      {"\"agentHeight\": -1", "navigation: agentHeight: -1 is outside 0.01 to 100"},
      {"\"cellSize\": 1e-06", "navigation: cellSize: cells smaller than 0.001 units"},
      {"\"agentSlope\": 91", "navigation: agentSlope: 91 is outside 0 to 90"},
  };
  for (const auto& [setting, fragment] : cases) {
    std::string text = good;
    // The key with its quotes, up to the colon: "agentSlope": 91 gives "agentSlope".
    const std::string key = std::string(setting).substr(0, std::string(setting).find(':'));
    const auto at = text.find(key);
    // The replace below would throw if the key were not in the project file, so the test stops
    // here and names it.
    ASSERT_NE(at, std::string::npos) << key;
    // Replaces everything from the key up to the next comma or closing brace. That separator
    // stays, so the file remains valid JSON and the value is its only fault.
    text.replace(at, text.find_first_of(",}", at) - at, setting);
    write(project, text);
    const auto r = run("--scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << setting;
    EXPECT_EQ(lines(r.err), 1) << setting << ": " << r.err;
    EXPECT_NE(r.err.find(fragment), std::string::npos) << r.err;
  }
  write(project, good);
}

TEST_F(BadInputTest, HeadlessRunsWithCommandsEnd) {
  write(dir / "empty.txt", "# nothing\n");
  // Three ways of giving commands that come to nothing: an empty string, bare separators and a
  // script with only a comment. No --frames is given, so the run has to end by itself once the
  // commands are done.
  const std::string runs[] = {"--exec ''", "--exec ';;;;'",
                              "--script " + (dir / "empty.txt").string()};
  for (const std::string& args : runs) {
    const auto r = run("--scene 1 " + args);
    EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
    EXPECT_EQ(r.err, "") << args;
  }
}

TEST_F(BadInputTest, TamperedRecordingsAreRefusedWithOneLine) {
  const std::string good = record();
  // The header is the first line with its newline, and the rest is the body. withHeader edits only
  // the header, so a match in the body stays untouched.
  const auto header = good.substr(0, good.find('\n') + 1);
  const auto body = good.substr(header.size());
  auto withHeader = [&](const std::string& from, const std::string& to) {
    std::string h = header;
    h.replace(h.find(from), from.size(), to);
    return h + body;
  };
  // Changes the first match in the whole recording. A text that is not found would make replace
  // throw, so a change of format shows up here at once.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The search includes the newline so that it matches only at the start of a line; the + 1 then
  // steps past it.
  const std::string checksum = good.substr(good.find("\nc 60 ") + 1, 22);
  std::string noChecksums;
  {
    std::istringstream in(good);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("c ", 0) != 0) noChecksums += line + "\n";
  }
  struct Case {
    std::string text;
    const char* fragment;
  };
  const Case cases[] = {
      {good.substr(0, good.size() / 2), "cut short after frame"},
      {good.substr(0, good.rfind("end ")), "cut short after frame 70"},
      {replaced("f 30 ", "garbage 30 "), "line 32: not a recording's line"},
      {replaced("f 30 ", "f 99999999999999 "), "no frame number of at most 100000000"},
      {replaced("f 30 ", "f 31 "), "frame 30 expected"},
      {replaced(checksum, "c 60 zz"), "not a checksum"},
      {replaced(checksum, "c 60 "), "not a checksum"},
      {replaced(checksum, "c 60 00000000000000000"), "not a checksum"},
      {good + "f 71 \n", "a line after the end"},
      {withHeader("\"seed\":7", "\"seed\":-1"), "seed: a whole number"},
      {withHeader("\"seed\":7", "\"seed\":1.5"), "seed: a whole number"},
      {withHeader("\"seed\":7", "\"seed\":1e30"), "seed: a whole number"},
      {withHeader("\"dt\":", "\"dt\":1e300,\"x\":"), "dt: a frame time"},
      {withHeader("\"dt\":", "\"dt\":0,\"x\":"), "dt: a frame time"},
      {withHeader("\"dt\":", "\"dt\":-1,\"x\":"), "dt: a frame time"},
      {withHeader("\"dt\":", "\"dt\":100,\"x\":"), "dt: a frame time"},
      {withHeader("\"dt\":", "\"dt\":1e-300,\"x\":"), "dt: a frame time"},
      {withHeader("\"scene\":\"1\"", "\"scene\":\"99999999999999999999\""),
       "no scene with build index"},
      {withHeader("\"scene\":\"1\"", "\"scene\":99999999999999999999"),
       "scene: a scene's name or build index in quotes, not 1e+20"},
      {noChecksums, "holds no checksum line: nothing to check the replay against"},
      {replaced("f 30 ||\n", "f 30 |Zoom=1|\n"), "line 32: the axis \"Zoom\" is not the game's"},
      {replaced("f 30 ||\n", "f 30 Dance||\n"), "line 32: the button \"Dance\" is not the game's"},
      {withHeader("\"record\":", "\"record\":[[\"Coin\",\"int\",4294967296]],\"x\":"),
       "record: entry 1: \"Coin\" of type int holds 4294967296, not a whole number from "
       "-2147483648 to 2147483647"},
      {withHeader("\"record\":", "\"record\":[[\"Vol\",\"float\",1e39]],\"x\":"),
       "record: entry 1: \"Vol\" of type float holds 1e+39, not a number within a float's range"},
      {withHeader("\"record\":", "\"record\":[[\"A\",\"int\",1],[\"A\",\"int\",2]],\"x\":"),
       "record: entry 2: \"A\" a second time"},
      {withHeader("\"record\":", "\"record\":[[\"A\",\"bool\",true]],\"x\":"),
       "record: entry 1: \"A\": the type bool is none of int, float and string"},
      {withHeader("\"record\":", "\"record\":7,\"x\":"),
       "record: a list of [key, type, value], not 7"},
      {std::string(100000, '\0'), "its first line is longer than 64 KiB"},
      {header + std::string(100000, 'f'), "line 2: longer than 64 KiB"},
  };
  const fs::path rec = dir / "tampered.rec";
  for (const auto& c : cases) {
    write(rec, c.text);
    const auto r = run("--replay " + rec.string());
    EXPECT_NE(r.exitCode, 0) << c.fragment;
    EXPECT_EQ(lines(r.err), 1) << c.fragment << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
  }
}

TEST_F(BadInputTest, RecordingsWithCrlfReplayAsWritten) {
  std::string crlf;
  std::istringstream in(record());
  // getline drops the newline, so each line gets a fresh CRLF, the header and the end line
  // included.
  for (std::string line; std::getline(in, line);)
    crlf += line + "\r\n";
  const fs::path rec = dir / "crlf.rec";
  write(rec, crlf);
  const auto r = run("--replay " + rec.string());
  // The recording holds a checksum at frame 60, so a run that strayed from it would not pass.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(BadInputTest, ContentNumbersOutOfRangeAreRefused) {
  // 1e39 and 1e308 are ordinary doubles but too large for a float. The third case is a class name
  // of 1048577 letters, of which the error may show only the beginning.
  const Refusal cases[] = {
      {R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})", "/A: position"},
      {R"({"objects": [{"name": "A", "scale": [1, 1e308, 1]}]})", "/A: scale"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Q)" + std::string(1 << 20, 'Q') +
           R"("}]}]})",
       "QQQQ…\": unknown class"},
  };
  for (const auto& c : cases) {
    // args is a scene's text here, not part of the command line.
    write(dir / "content" / "scenes" / "1.json", c.args);
    const auto r = run("--scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << c.args.substr(0, 80);
    EXPECT_EQ(lines(r.err), 1) << r.err.substr(0, 400);
    // Without a cut the message would repeat the name of over a million letters. The texts printed
    // on a failure are shortened for the same reason.
    EXPECT_LT(r.err.size(), 400u) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err.substr(0, 400);
  }
}

// SIGTERM and Ctrl-C end a run within a second, between frames or inside a long one (the
// navigation mesh baked over 5,000 overlapping floors, five objects of 1,000, takes several
// seconds).
TEST_F(BadInputTest, SignalsEndARunWithinASecond) {
  std::string objects;
  for (int i = 0; i < 5000; ++i) {
    // Spreads the centers over -5.0 to 4.6 in steps of 0.1, so floors 40 wide all overlap. For i =
    // 10 the factors 7, 13 and 31 leave 70, 33 and 19, which gives the center (2.0, -1.7, -3.1).
    const auto at = [i](int k) { return std::to_string((i * k) % 97 / 10.0 - 5); };
    // Each thousandth collider opens a new object, first closing the one before it, if there is
    // one. The last object is closed when the file is written.
    if (i % 1000 == 0)
      objects += std::string(i ? "]}," : "") + R"({"name": "Floors)" + std::to_string(i / 1000) +
                 R"(", "components": [)";
    else
      objects += ",";
    objects += R"({"type": "BoxCollider", "size": [40, 1, 40], "center": [)" + at(7) + ", " +
               at(13) + ", " + at(31) + "]}";
  }
  write(dir / "content" / "scenes" / "2.json", R"({"objects": [)" + objects + "]}]}");
  struct Case {
    int sig;
    const char* args;
    int exitCode;  // in the middle of a frame: 128 + the signal
  };
  // The first two are stopped between frames and exit normally with 0. The third is still baking
  // inside its first frame and must exit with 128 + 15 = 143.
  const Case cases[] = {{SIGTERM, "--scene 1 --exec 'frames 100000000'", 0},
                        {SIGINT, "--scene 1 --exec 'frames 100000000'", 0},
                        {SIGTERM, "--scene 2 --frames 5", 128 + SIGTERM}};
  for (const auto& c : cases) {
    // exec makes the shell turn into the program instead of starting it as a child. The process
    // number from fork is then the program's own, and the signal reaches it directly.
    const std::string cmd = std::string("exec ") + ZF_BINARY + " --headless " + base() + " " +
                            c.args + " >/dev/null 2>&1";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child only starts the shell. Should that fail, _exit ends it without running the test
    // program's own cleanup a second time.
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Time for the program to get going, but less than the bake of scene 2 takes, so the third
    // signal lands in the middle of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(pid, c.sig);
    const auto sent = std::chrono::steady_clock::now();
    int status = 0;
    pid_t done = 0;
    // With WNOHANG waitpid returns 0 as long as the program runs, so this looks every 10 ms until
    // it ends or kLimit is over.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(kLimit))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Still running: it is killed and reaped so that it does not outlive the test. done stays 0,
    // which makes the check below fail.
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    EXPECT_EQ(done, pid) << c.args << ": signal " << c.sig << " did not end the run";
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2)) << c.args;
    // WIFEXITED demands that the program exits by its own doing. One killed outright by SIGTERM
    // would fail here, although a shell would report the same 143 for it.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode)
        << c.args << ": status " << status;
  }
}

}  // namespace
}  // namespace zf::test
