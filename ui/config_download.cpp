// The more-games list's rows and their icons.
#include "ui/config_download.h"

#include <memory>

#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/common.h"
#include "services/data_save.h"
#include "services/plain_file_name.h"
#include "ui/more_game_data_source.h"
#include "ui/more_game_info.h"

namespace {

using OstraLib::DataSave;

// The icon as a picture, or null (logged) when it is not one within the limits.
std::shared_ptr<const engine::Texture2D> IconPicture(engine::Engine& eng, const std::string& name,
                                                     const std::string& bytes) {
    std::string error = "no picture decoder";
    std::shared_ptr<const engine::Texture2D> picture;
    // The size is checked before the decoder gets the bytes. The text set above stands when no
    // decoder is installed.
    if (bytes.size() > ConfigDownload::kMaxIconBytes)
        error = "more than 1 MiB";
    else if (eng.decodeImage)
        picture = eng.decodeImage(bytes, ConfigDownload::kMaxIconSide, error);
    if (!picture)
        engine::LogWarning("--icon {} is not kept: {}", name, error);
    return picture;
}

// From the data folder (MoreGameImageLoader).
void LoadLocalIcon(engine::Engine& eng, MoreGameCellInfo cell, const std::string& name) {
    engine::FileText file = eng.data().Read(name, ConfigDownload::kMaxIconBytes);
    if (!file.ok()) {
        engine::LogWarning("--icon {} is not read: {}", name, file.reason);
        return;
    }
    // A file already in the folder must pass the same limits as a download; one that fails gets no
    // row and is not downloaded instead.
    cell.tex = IconPicture(eng, name, file.text);
    if (cell.tex)
        MoreGameDataSource::instance().AddMoreGameCell(std::move(cell));
}

// From the icon server (MoreGameImageDownload): kept in the data folder only when it is a picture.
void DownloadIcon(engine::Engine& eng, MoreGameCellInfo cell, const std::string& name) {
    if (ConfigDownload::icoUrl().empty()) {
        engine::LogWarning("--icon {}: no icon server is set", name);
        return;
    }
    engine::net::HttpRequest request;
    request.url = ConfigDownload::icoUrl() + name;
    request.maxBody = ConfigDownload::kMaxIconBytes;
    request.timeout = ConfigDownload::iconTimeout;
    // The answer may come after this function has returned, so the callback owns its copies of the
    // row and the name. It holds only a pointer to the engine, which must outlive the request.
    engine::Engine* e = &eng;
    eng.http().Get(std::move(request),
                   [e, cell = std::move(cell), name](const engine::net::HttpResult& result) mutable {
                       // Logged when the exchange ends, before its result is looked at, so this
                       // line also precedes a failure message.
                       engine::Log("--download {} completed!", name);
                       if (!result.ok()) {
                           engine::LogWarning("--icon {} is not downloaded: {}", name, result.Describe());
                           return;
                       }
                       cell.tex = IconPicture(*e, name, result.body);
                       if (!cell.tex)
                           return;
                       // Saved only after the decoding succeeded; a later run that finds the file
                       // takes the local path.
                       DataSave::SaveDataToLocal(e->data(), name, result.body);
                       MoreGameDataSource::instance().AddMoreGameCell(std::move(cell));
                   });
}

}  // namespace

const std::string& ConfigDownload::icoUrl() {
    return OstraLib::Links().moreGamesIcons;
}

void ConfigDownload::MoreGameConfigCheck(engine::Engine& eng) {
    // A missing list leaves isDone false, so a later check tries again.
    if (isDone || !DataSave::IsFileExists(eng.data(), configFileName))
        return;
    std::optional<std::string> text = DataSave::LoadJson(eng.data(), configFileName);
    MoreGameList list = ParseMoreGameList(text.value_or(""));
    // Set before the error is looked at: a list that cannot be parsed is not read again in this
    // run.
    isDone = true;
    if (!list.error.empty()) {
        engine::LogWarning("--{}: {}", configFileName, list.error);
        return;
    }
    bool chinese = OstraLib::Common::isChineseLanguge() == 1;
    // Rows are added in the order their icons become ready, not in list order: local ones within
    // this loop, downloaded ones when their answer arrives.
    for (const MoreGameInfo& info : list.items) {
        // The name serves both as a file name in the data folder and as the end of the download
        // address, so it must be a bare name. An entry that fails costs only its own row.
        if (!OstraLib::IsPlainFileName(info.imgcn)) {
            engine::LogWarning("--more game {}: the icon name \"{}\" is not a plain file name; skipped",
                               info.appid, info.imgcn);
            continue;
        }
        MoreGameCellInfo cell{chinese ? info.titlecn : info.titleen,
                              chinese ? info.subtitlecn : info.subtitleen, info.appid, nullptr};
        if (DataSave::IsFileExists(eng.data(), info.imgcn)) {
            engine::Log("{} exist local", info.imgcn);
            LoadLocalIcon(eng, std::move(cell), info.imgcn);
        } else {
            engine::Log("{} not exist local", info.imgcn);
            DownloadIcon(eng, std::move(cell), info.imgcn);
        }
    }
}
