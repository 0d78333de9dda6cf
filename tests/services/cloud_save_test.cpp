// The cloud save: the byte form against the reference serializer's files both ways, damaged and hostile
// bytes, the named values, and the private-folder files by plain name only.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/cloud_save_bridge.h"
#include "services/data_save.h"
#include "services/gpg_cloud_save.h"
#include "services/gpg_cloud_save_manager.h"
#include "services/nrbf.h"
#include "services/plain_file_name.h"
#include "support/temp_dir.h"

namespace OstraLib {
namespace {

// Binary mode keeps the bytes exact on every platform. The check does not stop the test: a missing
// file is reported and the function returns an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(LUMATILE_SOURCE_DIR) + "/tests/data/nrbf/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The alternative held in `value` is part of the expectation, not just the number or text.
struct FixtureCase {
    const char* file;
    NrbfValue value;
};

// Built once on first use, so the returned reference stays valid. The exact literal types choose
// the alternative: int32_t{0} and 0.0f are different cases. The 200-character string needs a
// two-byte length, since one length byte carries only 7 bits.
const std::vector<FixtureCase>& Fixtures() {
    static const std::vector<FixtureCase> cases = {
        {"int32_0.bin", int32_t{0}},
        {"int32_7.bin", int32_t{7}},
        {"int32_-1.bin", int32_t{-1}},
        {"int32_2147483647.bin", int32_t{2147483647}},
        {"single_0.bin", 0.0f},
        {"single_1.5.bin", 1.5f},
        {"single_-0.25.bin", -0.25f},
        {"string_empty.bin", std::string()},
        {"string_hi.bin", std::string("hi")},
        {"string_zh.bin", std::string("最高分")},
        {"string_200_x.bin", std::string(200, 'x')},
    };
    return cases;
}

TEST(NrbfTest, EncodingEveryValueGivesTheReferenceBytes) {
    for (const FixtureCase& c : Fixtures()) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(EncodeNrbf(c.value), Fixture(c.file));
    }
}

TEST(NrbfTest, DecodingEveryReferenceFileGivesItsValueAndKind) {
    for (const FixtureCase& c : Fixtures()) {
        SCOPED_TRACE(c.file);
        NrbfDecoded decoded = DecodeNrbf(Fixture(c.file));
        ASSERT_TRUE(decoded.value) << decoded.error;
        // The kind is checked on its own first, so a failure says whether the kind or the value
        // was wrong.
        EXPECT_EQ(decoded.value->index(), c.value.index());
        EXPECT_EQ(*decoded.value, c.value);
        EXPECT_TRUE(decoded.error.empty());
    }
}

// Every cut of every file is an error, never a crash or a shorter value.
TEST(NrbfTest, EveryTruncationIsRefused) {
    for (const FixtureCase& c : Fixtures()) {
        std::string bytes = Fixture(c.file);
        // n stops short of the full size, because the whole file is valid; n = 0 covers the empty
        // input.
        for (size_t n = 0; n < bytes.size(); ++n) {
            SCOPED_TRACE(testing::Message() << c.file << " cut to " << n);
            NrbfDecoded decoded = DecodeNrbf(std::string_view(bytes).substr(0, n));
            EXPECT_FALSE(decoded.value);
            EXPECT_FALSE(decoded.error.empty());
        }
    }
}

// The string lengths are written 7 bits per byte, lowest first, with the top bit set while more
// bytes follow. So 80 80 80 80 08 is 8 << 28 = 2^31, one more than the largest length, and ff ff
// ff ff 07 is 2^31 - 1, allowed as a length but far past the end of the data. A fifth byte of 10
// would give 2^32, which no longer fits 32 bits.
TEST(NrbfTest, DamagedAndHostileStreamsAnswerAReason) {
    const std::string int7 = Fixture("int32_7.bin");
    const std::string hi = Fixture("string_hi.bin");
    // Everything before the object record, which starts at byte 17; the hand-built cases append
    // their own record to it.
    const std::string header = hi.substr(0, 17);
    // Takes the string by value, so the fixtures shared by the cases stay as they were read.
    auto with = [](std::string s, size_t at, char byte) {
        s[at] = byte;
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a piece of the error text
    };
    // Literals with zero bytes need an explicit size, or the string would end at the first zero.
    // The literal after \x7f is split because a hex escape takes every hex digit that follows:
    // "\x7fab" would read as one escape and not as 7f, a, b.
    const std::vector<Case> cases = {
        {"empty", "", "ends early"},
        {"wrong first record", with(hi, 0, 0x06), "first record type"},
        {"wrong major version", with(hi, 9, 0x02), "major version"},
        {"unknown object record", with(hi, 17, 0x09), "object record type"},
        {"message end missing", hi.substr(0, hi.size() - 1), "ends early"},
        {"a byte after the end", hi + "x", "follow the message end"},
        {"another class", with(int7, 24, 'X'), "is not System.Int32"},
        {"int class holding a single", with(int7, 48, 0x0B), "primitive type"},
        {"member not primitive", with(int7, 47, 0x01), "binary type"},
        {"string length past the end",
         header + std::string("\x06\x01\x00\x00\x00\x7f"
                              "ab\x0b",
                              9),
         "runs past the end"},
        {"string length 2^31", header + std::string("\x06\x01\x00\x00\x00\x80\x80\x80\x80\x08\x0b", 11),
         "largest"},
        {"string length with a sixth byte",
         header + std::string("\x06\x01\x00\x00\x00\xff\xff\xff\xff\xff\x01\x0b", 12), "five bytes"},
        {"string length top bits past 32",
         header + std::string("\x06\x01\x00\x00\x00\x80\x80\x80\x80\x10", 10), "largest"},
        {"class name length 2^31 - 1", header + std::string("\x04\x01\x00\x00\x00\xff\xff\xff\xff\x07", 10),
         "runs past the end"},
    };
    // Matching the reason shows that the stream failed at the intended check and not at an earlier
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfDecoded decoded = DecodeNrbf(c.bytes);
        EXPECT_FALSE(decoded.value);
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
    }
}

TEST(GPGCloudSaveTest, AnIntEntryOfSevenTurnsIntoTheInt32StreamAndBack) {
    GPGCloudSave<int> entry("best", 7);
    std::string bytes = entry.ToBytes();
    EXPECT_EQ(bytes, Fixture("int32_7.bin"));
    auto back = GPGCloudSave<int>::FromBytes(bytes);
    ASSERT_TRUE(back.value);
    EXPECT_EQ(*back.value, 7);
}

// These bytes are valid streams, so the refusal comes from the kind alone. The text case at the
// end shows that matching bytes are accepted by the same type.
TEST(GPGCloudSaveTest, BytesOfAnotherKindAreNotTakenAsThisKind) {
    EXPECT_FALSE(GPGCloudSave<int>::FromBytes(Fixture("single_1.5.bin")).value);
    EXPECT_FALSE(GPGCloudSave<float>::FromBytes(Fixture("string_hi.bin")).value);
    auto wrong = GPGCloudSave<std::string>::FromBytes(Fixture("int32_7.bin"));
    EXPECT_FALSE(wrong.value);
    EXPECT_NE(wrong.error.find("another kind"), std::string::npos);
    auto text = GPGCloudSave<std::string>::FromBytes(Fixture("string_zh.bin"));
    ASSERT_TRUE(text.value);
    EXPECT_EQ(*text.value, "最高分");
}

// Collects log lines for the tests by replacing the log sink while a test runs.
class CloudLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so the previous one must be back before the
    // fixture is destroyed.
    void TearDown() override { engine::SetLogSink(previous); }
    engine::LogSink previous;
    std::vector<std::string> lines;
};

// The entry starts at 3 and ends at the cloud's 7, and the callback gets that same value. `called`
// starts at -1 so that a callback that did not run shows up. The log lines are compared whole, so
// their order counts too.
TEST_F(CloudLogTest, CloudDataMergesTheCloudValueAndCallsBack) {
    GPGCloudSave<int> entry("best", 3);
    int called = -1;
    entry.loadedCallback = [&](const int& v) { called = v; };
    entry.ProcessCloudData(Fixture("int32_7.bin"));
    EXPECT_EQ(entry.saveContent, 7);
    EXPECT_EQ(called, 7);
    EXPECT_EQ(lines, (std::vector<std::string>{"Decoding cloud data from bytes.",
                                               "Merging with existing game progress."}));
}

TEST_F(CloudLogTest, NoCloudDataOrDamagedDataLeavesTheValue) {
    GPGCloudSave<int> entry("best", 3);
    bool called = false;
    entry.loadedCallback = [&](const int&) { called = true; };
    // Empty bytes mean that nothing was saved yet and get a plain message; the cut stream below
    // gets an error naming the entry. Neither touches the value or calls back.
    entry.ProcessCloudData("");
    EXPECT_EQ(lines.back(), "No data saved to the cloud yet...");
    entry.ProcessCloudData(Fixture("int32_7.bin").substr(0, 30));
    EXPECT_NE(lines.back().find("--cloud data of best not read"), std::string::npos);
    EXPECT_EQ(entry.saveContent, 3);
    EXPECT_FALSE(called);
}

// The manager is a single shared instance, so its entries are cleared before and after each test
// to keep one test's names out of the next.
class CloudSaveManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { manager.cloudSaveDictionary.clear(); }
    void TearDown() override { manager.cloudSaveDictionary.clear(); }
    GPGCloudSaveManager& manager = GPGCloudSaveManager::instance();
};

TEST_F(CloudSaveManagerTest, SettingOneNameTwiceLeavesOneEntryWithTheLastValue) {
    manager.SetCloudSaveInt("coins", 5);
    manager.SetCloudSaveInt("coins", 7);
    ASSERT_EQ(manager.cloudSaveDictionary.size(), 1u);
    ASSERT_NE(manager.Find<int>("coins"), nullptr);
    EXPECT_EQ(manager.Find<int>("coins")->saveContent, 7);
}

// Getting an unknown name creates the entry with 0, 0.0f or an empty string and does not run the
// callback at that point.
TEST_F(CloudSaveManagerTest, GettingAnUnknownNameAddsItsDefaultAndCallsNothing) {
    bool called = false;
    manager.GetCloudSaveInt("a", [&](const int&) { called = true; });
    manager.GetCloudSaveFloat("b", [&](const float&) { called = true; });
    manager.GetCloudSaveString("c", [&](const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(manager.Find<int>("a")->saveContent, 0);
    EXPECT_EQ(manager.Find<float>("b")->saveContent, 0.0f);
    EXPECT_EQ(manager.Find<std::string>("c")->saveContent, "");
    manager.SetCloudSaveInt("a", 4);
    // An empty callback is accepted, here for a name that already exists.
    manager.GetCloudSaveInt("a", {});
    EXPECT_EQ(manager.Find<int>("a")->saveContent, 4);  // a known name keeps its value
}

// The dictionary is keyed by name alone, so a new kind replaces the old entry. Find answers null
// when the entry holds a kind other than the one asked for.
TEST_F(CloudSaveManagerTest, ANameSetWithAnotherKindHoldsOnlyTheNewOne) {
    manager.SetCloudSaveInt("x", 1);
    manager.SetCloudSaveString("x", "one");
    EXPECT_EQ(manager.cloudSaveDictionary.size(), 1u);
    EXPECT_EQ(manager.Find<int>("x"), nullptr);
    EXPECT_EQ(manager.Find<std::string>("x")->saveContent, "one");
}

// Values written through the bridge are read back through the manager, which shows that both work
// on the same entries.
TEST_F(CloudSaveManagerTest, TheBridgeForwardsInts) {
    CloudSaveBridge::instance().SetInt("best", 9);
    CloudSaveBridge::instance().GetInt("new", {});
    EXPECT_EQ(manager.Find<int>("best")->saveContent, 9);
    EXPECT_EQ(manager.Find<int>("new")->saveContent, 0);
}

TEST(PlainFileNameTest, OnlyPlainNamesBecomeFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The length limit sits between 100 and 101 characters. Two dots in a row are refused even
    // inside a name, as in x..png, and both kinds of slash, control characters and non-ASCII
    // letters are refused as well. The name with a zero byte needs its explicit size, or it would
    // be just "a" and pass.
    const std::vector<Case> cases = {
        {"icon_3.png", true},
        {"moregame.json", true},
        {std::string(100, 'a'), true},
        {std::string(101, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.png", false},
        {"x..png", false},
        {"/etc/passwd", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"line\n", false},
        {"\x7f", false},
        {"图标.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPlainFileName(c.name), c.plain);
    }
}

TEST_F(CloudLogTest, DataSaveWritesReadsAndRefusesNamesThatAreNotPlain) {
    TempDir dir;
    engine::DataFolder folder(dir.path());
    EXPECT_FALSE(DataSave::IsFileExists(folder, "save.json"));
    EXPECT_FALSE(DataSave::LoadJson(folder, "save.json"));
    ASSERT_TRUE(DataSave::SaveJsonToLocal(folder, "save.json", "{\"a\":1}"));
    EXPECT_TRUE(DataSave::IsFileExists(folder, "save.json"));
    // An absent result becomes an empty string, so a failed read shows as a mismatch instead of
    // reading an empty optional.
    EXPECT_EQ(DataSave::LoadJson(folder, "save.json").value_or(""), "{\"a\":1}");
    // LoadJson hands back the stored bytes without parsing them: a zero byte and text that is not
    // JSON come back unchanged.
    ASSERT_TRUE(DataSave::SaveDataToLocal(folder, "blob.bin", std::string("\0\1\2", 3)));
    EXPECT_EQ(DataSave::LoadJson(folder, "blob.bin").value_or(""), std::string("\0\1\2", 3));

    for (const char* name : {"../x.png", "/etc/passwd", "a/b.png", ""}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the message found below belongs to this name and not to the
        // one before.
        lines.clear();
        EXPECT_FALSE(DataSave::SaveDataToLocal(folder, name, "x"));
        EXPECT_FALSE(DataSave::IsFileExists(folder, name));
        EXPECT_FALSE(DataSave::LoadJson(folder, name));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find("is not a plain file name"), std::string::npos);
    }
    // The first name would have landed beside the temporary folder, so that place is checked too.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "x.png"));
}

}  // namespace
}  // namespace OstraLib
