#pragma once

// The faces she pulls over her eyes; None is her own open eyes.
enum class Expression { None, Closed, Smile, Giggle, Squeeze, Wince };
