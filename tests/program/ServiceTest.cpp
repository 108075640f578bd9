#include "tests/support/base/Texts.h"
#include "tests/support/live/Broker.h"
#include "tests/support/program/Program.h"

#include <QTcpSocket>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <regex>

namespace grouptracker {

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

std::string walkerMessage(int frame) {
  return fmt::format("{{\"frame\": {0}, \"people\": [{{\"id\": 1, \"x\": {0}, \"y\": 0}}]}}\n",
                     frame);
}

/// The program as somebody runs it who looks at files of options, at its log and at its numbers.
class Service : public testing::Test {
 protected:
  Service() { folder.write("tracks.csv", "frame,id,x,y\n1,1,0,0\n2,1,0.1,0\n3,1,0.2,0\n"); }
  void send(const std::string& text) {
    program.process().write(QByteArray::fromStdString(text));
    program.process().waitForBytesWritten();
  }
  std::vector<std::string> lines(const std::string& name) const {
    return linesOf(textOf(folder.path() / name));
  }
  std::string errorOfRun(const QStringList& more) const {
    Program run(folder.path());
    EXPECT_EQ(run.run(QStringList{"run"} + more), 2);
    return run.errors();
  }

  const TempFolder folder;
  Program program{folder.path()};
};

TEST_F(Service, TakesItsOptionsFromAFileAndTheCommandLineWins) {
  folder.write("run.toml", R"(# of a hall
input = "tracks.csv"
output = "hall.jsonl"
look-ahead = 1.5
set = ["coherenceThreshold=4", "temporalWinSize=5"]
frames = "2:"
quiet = true
diagnostics = "none"
mobile-dump = "none"
)");
  EXPECT_EQ(program.run({"run", "--config", "run.toml"}), 0) << program.errors();
  EXPECT_EQ(program.output() + program.errors(), "");
  EXPECT_EQ(lines("hall.jsonl").size(), 2U);
  Program other(folder.path());
  EXPECT_EQ(other.run({"run", "--config", "run.toml", "--output", "other.jsonl", "--frames", "1:"}),
            0);
  EXPECT_EQ(lines("other.jsonl").size(), 3U);
}

TEST_F(Service, PrintsItsOptionsAsAFileThatItTakes) {
  folder.write("run.toml", "input = \"tracks.csv\"\nquiet = true\noutput = \"hall.jsonl\"\n");
  EXPECT_EQ(program.run({"run", "--config", "run.toml", "--look-ahead", "2", "--set",
                         "coherenceThreshold=4", "--diagnostics", "none", "--mobile-dump", "none",
                         "--print-config"}),
            0)
      << program.errors();
  const std::string printed = program.output();
  EXPECT_THAT(printed, AllOf(HasSubstr("\ninput=\"tracks.csv\"\n"), HasSubstr("\nquiet=true\n"),
                             HasSubstr("\nlook-ahead=2\n"), HasSubstr("\nmax-lateness=0.5\n"),
                             HasSubstr("# seconds that a people message may come")));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "hall.jsonl"));
  folder.write("printed.toml", printed);
  Program again(folder.path());
  EXPECT_EQ(again.run({"run", "--config", "printed.toml"}), 0) << again.errors();
  EXPECT_EQ(lines("hall.jsonl").size(), 3U);
}

TEST_F(Service, SaysWhatIsWrongWithAFileOfOptions) {
  folder.write("typo.toml", "ouput = \"x\"\n");
  folder.write("number.toml", "input = \"tracks.csv\"\nrate = \"many\"\n");
  EXPECT_THAT(errorOfRun({"--config", "typo.toml"}),
              AllOf(StartsWith("typo.toml: "), HasSubstr("ouput")));
  EXPECT_THAT(errorOfRun({"--config", "number.toml"}), HasSubstr("rate"));
  EXPECT_THAT(errorOfRun({"--config", "none.toml"}), StartsWith("none.toml: is missing"));
}

TEST_F(Service, RepeatsNoPasswordOfAnAddress) {
  for (const QStringList& words :
       {QStringList{"MQTT://me:secret@host/a", "--print-config"},
        QStringList{"-", "--publish", "mqtt://me:secret@host/a", "--print-config"},
        QStringList{"mqttS://me:secret@host/a"}}) {
    Program run(folder.path());
    EXPECT_EQ(run.run(QStringList{"run"} + words), 2);
    EXPECT_THAT(run.output() + run.errors(),
                AllOf(HasSubstr("--mqtt-login"), testing::Not(HasSubstr("secret"))));
  }
}

TEST_F(Service, LogsLinesOfJsonWhenAsked) {
  program.start({"run", "-", "--output", "g.jsonl", "--diagnostics", "none", "--mobile-dump",
                 "none", "--max-lateness", "0", "--log-format", "json"});
  send(walkerMessage(1) + walkerMessage(1) + "broken\n");
  EXPECT_EQ(program.finish(), 2);
  const auto log = linesOf(program.errors());
  ASSERT_EQ(log.size(), 2U) << program.errors();
  const auto warning = nlohmann::json::parse(log[0]);
  const auto error = nlohmann::json::parse(log[1]);
  EXPECT_EQ(warning["level"], "warning");
  EXPECT_THAT(warning["message"].get<std::string>(), HasSubstr("0 came too late and 1 twice"));
  EXPECT_THAT(warning["time"].get<std::string>(),
              MatchesRegex("2[0-9]+-[0-9]+-[0-9]+T[0-9:]+\\.[0-9]+Z"));
  EXPECT_EQ(error["level"], "error");
  EXPECT_EQ(error["message"], "standard input:3: not valid JSON");
}

TEST_F(Service, LogsJsonBeforeTheRunBegins) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    environment.remove(variable);
  }
  std::vector<std::string> said;
  for (const QStringList& more : {QStringList{"--show"}, {"--output", "tracks.csv"}}) {
    Program refused(folder.path());
    refused.process().setProcessEnvironment(environment);
    EXPECT_EQ(refused.run(QStringList{"run", "tracks.csv", "--log-format", "json"} + more), 4);
    said.push_back(nlohmann::json::parse(refused.errors())["message"]);
  }
  EXPECT_THAT(said[0], StartsWith("the screen: cannot be opened"));
  EXPECT_EQ(said[1], "tracks.csv: would overwrite tracks.csv");
}

TEST_F(Service, BeginsFilesAnewThatWereMovedAway) {
  const Broker broker;
  program.start({"run", "-", "--publish", QString::fromStdString(broker.address("groups")),
                 "--output", "g.jsonl", "--persons", "p.csv", "--diagnostics", "none",
                 "--mobile-dump", "none", "--max-lateness", "0", "--look-ahead", "0"});
  send(walkerMessage(1) + walkerMessage(2));
  ASSERT_TRUE(program.waitUntil([&] { return lines("p.csv").size() == 3; })) << program.errors();
  for (const char* const name : {"g.jsonl", "p.csv"}) {
    std::filesystem::rename(folder.path() / name, folder.path() / (std::string("old.") + name));
  }
  program.send(SIGHUP);
  send(walkerMessage(3));
  ASSERT_TRUE(program.waitUntil([&] { return lines("p.csv").size() == 2; })) << program.errors();
  program.send(SIGHUP);  // nothing was moved, so nothing is lost
  send(walkerMessage(4));
  EXPECT_EQ(program.finish(), 0);
  EXPECT_EQ(lines("old.g.jsonl").size(), 2U);
  EXPECT_EQ(lines("old.p.csv").size(), 3U);
  EXPECT_EQ(lines("g.jsonl").size(), 2U);
  EXPECT_EQ(lines("p.csv").size(), 3U);
  EXPECT_THAT(lines("p.csv").front(), StartsWith("frame,time,person"));
}

TEST_F(Service, ServesItsNumbers) {
  const Broker broker;
  program.start({"run", "-", "--publish", QString::fromStdString(broker.address("groups")),
                 "--diagnostics", "none", "--mobile-dump", "none", "--max-lateness", "0",
                 "--look-ahead", "0", "--metrics", "0"});
  std::smatch port;
  const std::regex told("metrics are served at port ([0-9]+)\n");
  std::string errors;
  ASSERT_TRUE(program.waitUntil([&] {
    errors = program.errors();
    program.process().waitForReadyRead(1);
    return std::regex_search(errors, port, told);
  }));
  send(walkerMessage(1) + walkerMessage(2) + walkerMessage(2));
  std::string text;
  const auto asks = [&] {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", static_cast<quint16>(std::stoi(port[1])));
    socket.waitForConnected();
    socket.write("GET /metrics HTTP/1.1\r\n\r\n");
    socket.waitForDisconnected();
    text = socket.readAll().toStdString();
    return text.find("grouptracker_published_total 2\n") != std::string::npos;
  };
  ASSERT_TRUE(program.waitUntil(asks)) << text;
  EXPECT_THAT(
      text, AllOf(HasSubstr("grouptracker_frames_total 2\n"), HasSubstr("grouptracker_people 1\n"),
                  HasSubstr("grouptracker_messages_total 3\n"),
                  HasSubstr("grouptracker_messages_repeated_total 1\n"),
                  HasSubstr("grouptracker_broker_connected 1\n"),
                  HasSubstr("grouptracker_spool_messages 0\n")));
  EXPECT_EQ(program.finish(), 0);
}

}  // namespace

}  // namespace grouptracker
