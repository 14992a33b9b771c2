// Hosts run the game through its native entry, as the phone's host activity does.
#include "hosts/common/GameEntry.h"

#include "game/Globals.h"
#include "game/NativeEntry.h"
#include "widgets/ScreenLayout.h"

namespace host {

GameEntry gameEntry() {
    return {NativeInit,
            NativeApplication,
            NativeShutdown,
            [] { return LookJson(); },
            "Beauty Salon",
            [](engine::Vec2 p, engine::Size shape) {
                return AimAtShape(p, ScreenShape::Of(shape), CurrentShape());
            }};
}

}  // namespace host
