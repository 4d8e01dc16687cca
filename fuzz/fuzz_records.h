#pragma once

// The records the JSON fuzz targets read: the program's own, and the sample that holds every kind of
// value a record can have.

#include "records/api_records.h"
#include "records/desktop_preferences.h"
#include "records/offline_records.h"
#include "records/workspace_records.h"
#include "support/sample_records.h"

namespace kavrion::fuzz {

template<typename... T>
struct TypeList {
};

using FuzzedRecords = TypeList<records::Bounds, records::ApiRequest, records::DesktopPreferences,
    records::offline::OfflineEntry, records::offline::Published, records::samples::Everything>;

template<typename... T, typename Visit>
void for_each_type(TypeList<T...>, Visit&& visit)
{
    (visit.template operator()<T>(), ...);
}

// Calls visit.template operator()<T>() for every record type of FuzzedRecords.
template<typename Visit>
void for_each_record(Visit&& visit)
{
    for_each_type(FuzzedRecords {}, visit);
}

}
