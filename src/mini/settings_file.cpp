#include "mini/settings_file.h"

namespace kavrion::mini {

Result<void> save_mini_settings(shell::App&) { return {}; }

}
