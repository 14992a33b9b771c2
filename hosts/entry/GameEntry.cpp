// Hosts run the game through its native entry, as the phone's host activity does.
#include "hosts/common/GameEntry.h"

#include "game/Globals.h"
#include "game/Language.h"
#include "game/NativeEntry.h"
#include "widgets/ScreenLayout.h"
#include "widgets/VEScrollView.h"

namespace host {

// The values fill GameEntry by position, so their order must match its fields.
GameEntry gameEntry() {
    return {NativeInit,
            NativeApplication,
            NativeShutdown,
            [] { return LookJson(); },
            "Beauty Salon",
            [](engine::Vec2 p, engine::Size shape) {
                // CurrentShape() is asked at the moment of each call, so a change of shape between
                // two calls is taken into account.
                return AimAtShape(p, ScreenShape::Of(shape), CurrentShape());
            },
            [](const engine::Node& node) {
                // The cast gives null for other node types, while a subclass of VEScrollView
                // counts too.
                return dynamic_cast<const VEScrollView*>(&node) != nullptr;
            },
            [](const std::vector<std::string>& preferred, const std::string& forced) {
                SetHostLanguages(preferred, forced);
            }};
}

}  // namespace host
