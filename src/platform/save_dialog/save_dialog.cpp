/*
 * Defines the save dialog interface's virtual destructor out of line.
 */
#include "platform/save_dialog/save_dialog.h"

namespace kavrion::save_dialog {

SaveDialog::~SaveDialog() = default;

}
