#include "platform/shell/gtk/gtk_runtime_impl.h"

#include <algorithm>

namespace kavrion::shell {

// The client area is what the window's content was given; GTK 3 scales are whole numbers.
InnerMetrics GtkRuntime::read_inner_metrics(std::string_view label)
{
    NativeWindow const& native = find(label);
    int const scale = gtk_widget_get_scale_factor(native.window);
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(native.window));
    int const width = content ? gtk_widget_get_allocated_width(content) : 0;
    int const height = content ? gtk_widget_get_allocated_height(content) : 0;
    return { static_cast<double>(scale), static_cast<unsigned>(std::max(width, 0) * scale),
        static_cast<unsigned>(std::max(height, 0) * scale) };
}

}
