// The one-file download: written and called back on a good answer, nothing written or called otherwise,
// the node gone either way; against a server on the loopback address.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "services/data_download.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace {

using OstraLib::DataDownload;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataDownloadTest : public ::testing::Test {
  protected:
    DataDownload& Downloader() {
        auto node = std::make_unique<engine::Node>("DataDownload");
        DataDownload& d = node->Add<DataDownload>();
        eng.scene().root().AddChild(std::move(node));
        return d;
    }
    // Frames until the scene holds no downloader; the answer comes from a worker within 5 s of real time.
    bool RunUntilGone() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng.scene().root().FindDescendant("DataDownload") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            eng.Frame(1.0f / 60);
        }
        return !eng.scene().root().FindDescendant("DataDownload");
    }

    TempDir dir;
    engine::Engine eng{engine::EngineConfig{{720, 1280}, dir.path(), 1}};
    LoopbackHttpServer server;
};

TEST_F(DataDownloadTest, AnAnswerIsWrittenOnlyWhenGoodAndUnderAPlainName) {
    server.On("/icon.bin", LoopbackHttpServer::Reply(200, std::string("\x89PNG\0\1", 6)));
    server.On("/gone", LoopbackHttpServer::Reply(404, "not here"));
    struct Case {
        const char* path;
        const char* saveName;
        bool written;
    } cases[] = {
        {"/icon.bin", "icon.bin", true},
        {"/gone", "old.bin", false},       // a failed download keeps the file that was there
        {"/icon.bin", "../x.bin", false},  // a name that is not plain is refused
    };
    std::ofstream(dir.path() / "old.bin") << "kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveName);
        int calls = 0;
        std::any got;
        Downloader().StartDownload(
            server.Url(c.path), c.saveName,
            [&](const std::any& info) {
                ++calls;
                got = info;
            },
            std::string("row 3"));
        ASSERT_TRUE(RunUntilGone());
        EXPECT_EQ(calls, c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(FileText(dir.path() / c.saveName), std::string("\x89PNG\0\1", 6));
            EXPECT_EQ(std::any_cast<std::string>(got), "row 3");
        }
    }
    EXPECT_EQ(FileText(dir.path() / "old.bin"), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "x.bin"));
}

TEST_F(DataDownloadTest, ADownloaderRemovedBeforeItsAnswerIsNeverCalledBack) {
    server.On("/slow", [](LoopbackHttpServer::Exchange& ex) { ex.Hold(); });
    int calls = 0;
    DataDownload& d = Downloader();
    d.StartDownload(server.Url("/slow"), "slow.bin", [&](const std::any&) { ++calls; });
    d.node().Destroy();
    for (int i = 0; i < 10; ++i)
        eng.Frame(1.0f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "slow.bin"));
}

}  // namespace
