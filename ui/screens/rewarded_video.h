// The rewarded videos the screens offer.
#pragma once

#include <functional>
#include <string>

// The tip that no video is ready, and the loading overlay hidden.
void TellNoVideo();
// The failed-video callback of the coin offers: the tip, and a line in the log.
void FailedCallBack();
// Asks for a rewarded video at `position`: `reward` runs when it pays, `failed` when none plays.
void ShowVideo(std::function<void()> reward, const std::string& position,
               std::function<void()> failed = FailedCallBack);
// Whether a video would play at this moment.
bool VideoReady();
