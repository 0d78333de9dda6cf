/*
 * Finds the service's address and fetches one answer from it without blocking the game. Request
 * builds the URL and starts the Fetch routine on the owner's node. Fetch ties a
 * DownloadHandlerJson to the request, waits for delivery, checks the result and the text, and then
 * runs onText or onFail. A cancelled request runs neither.
 */
#include "ads/config_service.h"

#include "ads/download_handler_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/utf8.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace OstraLib {

std::string ConfigService::BaseAddress(engine::SettingsStore& store) {
    std::string address = !commandLineAddress.empty() ? commandLineAddress : store.GetString(kAddressKey, "");
    // Every trailing slash goes, so a path that begins with "/" joins with a single one. An
    // address made only of slashes ends up empty and counts as not set.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (address.empty() && !noAddressLogged) {
        noAddressLogged = true;
        engine::Log(
            "--config service: no address set (--config-url or the setting {}); no request made, "
            "the built-in settings stay",
            kAddressKey);
    }
    return address;
}

void ConfigService::Request(engine::Behaviour& owner, std::string_view path, std::string_view logPrefix,
                            std::shared_ptr<engine::net::HttpTask>& task,
                            std::function<void(const std::string&)> onText, std::function<void()> onFail) {
    engine::Engine* eng = owner.engine();
    if (!eng)
        return;
    std::string base = BaseAddress(eng->store());
    // Neither callback runs on this way out, so a caller cannot wait for onFail to learn that no
    // address is set.
    if (base.empty())
        return;
    std::string url = base + std::string(path);
    engine::Log("{}{}", logPrefix, url);
    eng->routines.Start(Fetch(*eng, url, task, std::move(onText), std::move(onFail)), &owner.node());
}

// The URL and the callbacks are taken by value because the coroutine outlives the call that
// started it. The engine and `task` stay references, so the caller's task variable must live as
// long as the routine.
engine::Routine ConfigService::Fetch(engine::Engine& eng, std::string url,
                                     std::shared_ptr<engine::net::HttpTask>& task,
                                     std::function<void(const std::string&)> onText,
                                     std::function<void()> onFail) {
    engine::net::HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    request.connectTimeout = connectTimeout;
    // Shared by the routine and both lambdas, so a piece that arrives after the routine has ended
    // still finds the handler alive.
    auto handler = std::make_shared<DownloadHandlerJson>(request.maxBody);
    request.receiveLength = [handler](uint64_t length) { handler->ReceiveContentLength(length); };
    request.receive = [handler](std::string_view data) {
        handler->ReceiveData(data);
        // The handler's own answer is not passed on: an empty piece, which it refuses, still
        // returns true here.
        return true;
    };
    task = eng.http().Get(std::move(request));
    co_await engine::net::Delivered(task);
    if (!task->done())
        co_return;  // cancelled
    const engine::net::HttpResult& result = task->result();
    std::string error;
    if (!result.ok()) {
        error = result.Describe();
    } else {
        // Must come before GetText, which is empty until the collected body has been moved into
        // the text.
        handler->CompleteContent();
        // Checked on the whole body, since a multi-byte character may be split between two pieces.
        if (!engine::net::IsValidUtf8(handler->GetText()))
            error = "the answer is not valid UTF-8";
    }
    if (!error.empty()) {
        engine::Log("vorn request error {}", error);
        if (onFail)
            onFail();
        co_return;
    }
    onText(handler->GetText());
}

}  // namespace OstraLib
