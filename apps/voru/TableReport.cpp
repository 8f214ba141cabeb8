/*
 * Writes the geometry of a built table and the motion of a ball as fixed-layout text to the
 * caller's stream. PrintTable walks the controller's pockets, cushions and areas, and takes just
 * the id, the description and the side-pocket flags from the source data. PrintStateHeader and
 * PrintState share their column widths, so one header can stand above many rows. Nothing is kept
 * between calls.
 */
#include "apps/voru/TableReport.h"

#include <cstdio>
#include <string>

namespace Voru::App {

using Engine::float2;
using Engine::float3;

namespace {

// The longest float has 39 digits before the point; with a sign, the point and 4 decimals that is
// 45 characters and the terminator, so the default fits. A longer result would be cut short, not
// overrun.
std::string F(float v, int decimals = 4) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
// The y of a float2 holds the table's z here, so these pairs compare directly with those of P3,
// which drops the height.
std::string P2(float2 p) {
    return "(" + F(p.x) + ", " + F(p.y) + ")";
}
std::string P3(float3 p) {
    return "(" + F(p.x) + ", " + F(p.z) + ")";
}

void Polygon(std::ostream& out, const char* name, const std::vector<float3>& area) {
    out << "  " << name << ": " << area.size() << " points";
    if (!area.empty()) {
        // Seeded from the first point, not from zero: an area with x from 2 to 5 would otherwise
        // report 0 .. 5.
        float minX = area[0].x, maxX = area[0].x, minZ = area[0].z, maxZ = area[0].z;
        for (const float3& p : area) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        out << ", x " << F(minX) << " .. " << F(maxX) << ", z " << F(minZ) << " .. " << F(maxZ);
    }
    out << "\n";
}

} // namespace

void PrintTable(std::ostream& out, const Core::Physics::TableData& data, const Core::Physics::TableDataController& t) {
    out << "Table " << data.ID << " \"" << data.Desc << "\" (points as (x, z))\n";
    out << "  pockets:\n";
    for (size_t i = 0; i < t.PocketListeners.size(); ++i) {
        const auto& p = t.PocketListeners[i];
        // The two lists are matched by index; a listener with no source entry is labelled corner.
        const bool side = i < data.Pockets.size() && data.Pockets[i].IsSidePocket == 1;
        out << "    " << p.id << (side ? " side   " : " corner ") << "centre " << P3(p.HoleCenter) << " radius "
            << F(p.HoleRadius) << " mouth " << P2(p.P1) << "-" << P2(p.P3) << "\n";
    }
    out << "  cushion sides:\n";
    for (const auto& s : t.BoardListeners) {
        out << "    " << s.id << ": " << s.Boards.size() << " segments";
        if (!s.Boards.empty()) {
            out << " from " << P2(s.Boards.front().P2) << " to " << P2(s.Boards.back().P1);
        }
        out << "\n";
    }
    out << "  cushion corners: " << t.CornerListeners.size() << " (";
    for (size_t i = 0; i < t.CornerListeners.size(); ++i) {
        out << (i ? " " : "") << P2(t.CornerListeners[i].cornerposition);
    }
    out << ")\n";
    out << "  head spot " << P3(t.HeadSpot) << ", foot spot " << P3(t.FootSpot) << "\n";
    Polygon(out, "PermittedArea", t.PermittedArea);
    Polygon(out, "FirstMoveArea", t.FirstMoveArea);
    Polygon(out, "TableArea", t.TableArea);
    Polygon(out, "PhysicsTableArea", t.PhysicsTableArea);
    out << "  safe area: " << (t.PhysicsSafeArea.isAreaValid ? "valid" : "not used") << ", "
        << t.PhysicsSafeArea.AreaEdges.size() << " sides\n";
}

void PrintStateHeader(std::ostream& out) {
    out << "  step    time         x         z        vx        vz        wx        wy        wz\n";
}

void PrintState(std::ostream& out, int step, float time, const Core::Physics::BallListener& b) {
    char line[200];
    // With their leading spaces the columns are 6, 8 and seven times 10 wide, as in the header, so
    // both must change together.
    std::snprintf(line, sizeof line, "%6d %7.2f %9.4f %9.4f %9.4f %9.4f %9.2f %9.2f %9.2f\n", step,
                  static_cast<double>(time), static_cast<double>(b.PhysicsPosition.x),
                  static_cast<double>(b.PhysicsPosition.z), static_cast<double>(b.v.x), static_cast<double>(b.v.z),
                  static_cast<double>(b.w.x), static_cast<double>(b.w.y), static_cast<double>(b.w.z));
    out << line;
}

} // namespace Voru::App
