// The rows of the more-games list as they become ready: title, subtitle, app and icon.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/texture.h"

struct MoreGameCellInfo {
    std::string title;
    std::string subTitle;
    std::string appid;
    std::shared_ptr<const engine::Texture2D> tex;
};

class MoreGameDataSource {
  public:
    static MoreGameDataSource& instance();

    // Appends a row whose icon is ready, and tells the screen.
    void AddMoreGameCell(MoreGameCellInfo cellInfo);

    std::vector<MoreGameCellInfo> cellList;
    // The screen's reload; empty while no screen shows the list.
    std::function<void()> changed;
};
