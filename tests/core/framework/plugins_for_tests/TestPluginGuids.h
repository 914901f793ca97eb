// Format GUIDs of the test plug-ins. Libraries A and B: one per behaviour (ok, entry returns null,
// cannot open, stored error, stops itself, slow, stops itself past the first dataset, imports two
// codes, hangs without looking at the stop flag); B knows only the first. The road library: its formats of
// horizontal alignments, vertical alignments, cross sections and whole roads, and a road format that stops
// itself.
#pragma once

namespace test_plugins {
constexpr const char16_t* kGuidsA[] = {
    u"{A0000000-0000-4000-8000-000000000001}", u"{A0000000-0000-4000-8000-000000000002}",
    u"{A0000000-0000-4000-8000-000000000003}", u"{A0000000-0000-4000-8000-000000000004}",
    u"{A0000000-0000-4000-8000-000000000005}", u"{A0000000-0000-4000-8000-000000000006}",
    u"{A0000000-0000-4000-8000-000000000007}", u"{A0000000-0000-4000-8000-000000000008}",
    u"{A0000000-0000-4000-8000-000000000009}"};
constexpr const char16_t* kGuidsB[] = {u"{B0000000-0000-4000-8000-000000000001}",
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};

enum ERoadFormat { ROAD_HAL, ROAD_VAL, ROAD_XSECT, ROAD_ROADS, ROAD_STOPS, ROAD_FORMATS };
constexpr const char16_t* kRoadGuids[ROAD_FORMATS] = {
    u"{C0000000-0000-4000-8000-000000000001}", u"{C0000000-0000-4000-8000-000000000002}",
    u"{C0000000-0000-4000-8000-000000000003}", u"{C0000000-0000-4000-8000-000000000004}",
    u"{C0000000-0000-4000-8000-000000000005}"};
}  // namespace test_plugins
