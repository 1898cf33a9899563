#pragma once
// Whether a "double" video may be offered: a video ready for the placement, the host's consent and
// the remote switch, all asked afresh each time.

namespace progression {

extern const char* const kDoublePlacement;

// Any placement, with the same consent and switch.
bool canOfferVideo(const char* placement);
// The shared popups ask whether the host wants ad tips.
bool canOfferDoubleVideo();
// The level reward asks whether the host runs the ad-supported edition instead.
bool canOfferDoubleVideoInAdsEdition();

}  // namespace progression
