/*
 * Smart-pointer deleters and helpers for GLib reference counts. adopt takes over a reference the
 * caller already owns, retain adds one, and each deleter ignores null.
 */
#pragma once

#include <glib-object.h>
#include <memory>

namespace kavrion::shell {

struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};

// Owns one reference of a GObject.
template<typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// GBytes is reference-counted but not a GObject.
struct GBytesUnref {
    void operator()(GBytes* bytes) const
    {
        if (bytes)
            g_bytes_unref(bytes);
    }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

struct VariantUnref {
    void operator()(GVariant* variant) const
    {
        if (variant)
            g_variant_unref(variant);
    }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// g_bytes_new copies the data, so the source buffer may be freed once this returns.
inline GBytesPtr copy_bytes(void const* data, std::size_t size) { return GBytesPtr(g_bytes_new(data, size)); }

template<typename T>
GObjectPtr<T> adopt(T* object)
{
    return GObjectPtr<T>(object);
}

template<typename T>
GObjectPtr<T> retain(T* object)
{
    // Takes a new reference, so the caller keeps its own; null stays null.
    return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

}
