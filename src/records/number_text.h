#pragma once

#include <string>

namespace kavrion::records {

// The shortest text that reads back to the same double, laid out the way the program's JSON has
// always been written: "0.92", "1.0", "1e20", "1.5e-7". Non-finite values have no JSON form; the
// writer puts null in their place, this function is only called for finite values.
std::string format_f64(double value);

}
