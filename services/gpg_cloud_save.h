// One named value of the cloud save, with its byte form for the saved-games service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "services/nrbf.h"

namespace OstraLib {

template <class T>
using CloudLoadedCallBack = std::function<void(const T&)>;

// Whether the saved-games service has a signed-in player; the desktop has no such service.
struct CloudSaveAccount {
    static inline bool signedIn = false;
};

// T is int, float or std::string: the three kinds the byte form carries.
template <class T>
class GPGCloudSave {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);

  public:
    // A decoded value, or why the bytes do not hold a T.
    struct Decoded {
        std::optional<T> value;
        std::string error;
    };

    GPGCloudSave(std::string name, T content) : saveName(std::move(name)), saveContent(std::move(content)) {}

    static bool Authenticated() { return CloudSaveAccount::signedIn; }

    std::string ToBytes() const { return EncodeNrbf(NrbfValue{saveContent}); }

    // Damaged bytes, or a value of another kind, answer an error and no value.
    static Decoded FromBytes(std::string_view bytes) {
        NrbfDecoded decoded = DecodeNrbf(bytes);
        if (!decoded.value)
            return {std::nullopt, std::move(decoded.error)};
        using Stored = std::conditional_t<std::is_same_v<T, int>, int32_t, T>;
        if (auto* v = std::get_if<Stored>(&*decoded.value))
            return {T(std::move(*v)), {}};
        return {std::nullopt, "the cloud value is of another kind"};
    }

    // The cloud's value wins.
    void MergeWith(T other) { saveContent = std::move(other); }

    void ProcessCloudData(std::string_view cloudData) {
        if (cloudData.empty()) {
            engine::Log("No data saved to the cloud yet...");
            return;
        }
        engine::Log("Decoding cloud data from bytes.");
        Decoded decoded = FromBytes(cloudData);
        if (!decoded.value) {
            engine::LogError("--cloud data of {} not read: {}", saveName, decoded.error);
            return;
        }
        engine::Log("Merging with existing game progress.");
        MergeWith(*decoded.value);
        if (loadedCallback)
            loadedCallback(saveContent);
    }

    bool m_saving = false;
    std::string saveName;
    T saveContent;
    CloudLoadedCallBack<T> loadedCallback;
};

}  // namespace OstraLib
