#pragma once

// The analytics and attribution events for the scripts:
//   LogHelper           its operations, the three switches (read and write) and the
//                       event-name constants;
//   Velmo.SDK.EventSDK  Instance (nil before Init); on it the four LogEvent forms
//                       (event, [parameter, value,] sdk flags; a number value that is
//                       whole goes as an int, any other as a float), LogFirebaseValueEvent,
//                       SetUserID, generateAppsFlyerLink, InitAppsFlyerSdkNoStart,
//                       StartAppsflyerSdk; statics Init, the consent switches and the
//                       texts MyInviteLink, MyDeepLinkId, ConversionData, AttributionData,
//                       DeepLinkData, MyFacebookDeepLinkId, MediaSource, Campaign (read);
//   Velmo.SDK.EventSDKType  its values.

namespace Lua {
class LuaState;
}

struct EventBinding {
    static void Bind(Lua::LuaState& state);
};
