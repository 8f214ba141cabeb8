/*
 * Turns layout text into TableData values and refuses layouts that cannot be used. Parse walks the
 * JSON tree from tables down to pockets, corners and points, and each converter passes along a
 * path string so that Fail can name the exact member. Type errors surface during that walk; rules
 * that relate values to each other are checked by CheckMeaning in a second pass. Every failure is
 * thrown as TableConfigError, and no state is kept between calls.
 */
#include "physics/table/TableConfig.h"

#include <algorithm>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace Voru::Core::Physics {

namespace {

using nlohmann::json;

// Must stay noreturn: ToInt ends in this call without a return statement.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw TableConfigError("table layout: " + path + ": " + what);
}

// A member that is absent or null keeps the field's default.
const json* Member(const json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) {
        return nullptr;
    }
    // Points into the document owned by Parse, so it may be used only while that document lives;
    // the Read overloads copy the value out.
    return &*it;
}

// An empty path adds no dot, so members of the root are named plainly, as in "TableDatas".
std::string Join(const std::string& path, const char* name) {
    return path.empty() ? name : path + "." + name;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

int ToInt(const json& v, const std::string& path) {
    if (v.is_number_integer()) {
        // The parser stores non-negative literals as unsigned, so these are compared as 64-bit
        // unsigned before narrowing. 3000000000 fails as out of range, while 2.0 is a
        // floating-point value and fails as not an integer.
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(v.get<std::uint64_t>());
            }
        } else {
            std::int64_t n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                return static_cast<int>(n);
            }
        }
        Fail(path, "integer out of 32-bit range");
    }
    Fail(path, "expected an integer");
}

double ToDouble(const json& v, const std::string& path) {
    // Integers pass too: 5 is read as 5.0.
    if (!v.is_number()) {
        Fail(path, "expected a number");
    }
    return v.get<double>();
}

// The type of out selects the overload, so changing a field's type in the data structs also
// changes which JSON type is accepted for it.
void Read(const json& obj, const char* name, const std::string& path, int& out) {
    if (const json* v = Member(obj, name)) {
        out = ToInt(*v, Join(path, name));
    }
}

void Read(const json& obj, const char* name, const std::string& path, double& out) {
    if (const json* v = Member(obj, name)) {
        out = ToDouble(*v, Join(path, name));
    }
}

void Read(const json& obj, const char* name, const std::string& path, std::string& out) {
    if (const json* v = Member(obj, name)) {
        if (!v->is_string()) {
            Fail(Join(path, name), "expected a string");
        }
        out = v->get<std::string>();
    }
}

const json& ExpectObject(const json& v, const std::string& path) {
    if (!v.is_object()) {
        Fail(path, "expected an object");
    }
    return v;
}

const json& ExpectArray(const json& v, const std::string& path) {
    if (!v.is_array()) {
        Fail(path, "expected an array");
    }
    return v;
}

// An object lacking x, y or z is accepted, and that coordinate keeps its JsonVector3 default.
JsonVector3 ToVector(const json& v, const std::string& path) {
    const json& o = ExpectObject(v, path);
    JsonVector3 p;
    Read(o, "x", path, p.x);
    Read(o, "y", path, p.y);
    Read(o, "z", path, p.z);
    return p;
}

// An absent or null point leaves out empty, which CheckMeaning treats as nothing to check; an
// empty object gives a point.
void Read(const json& obj, const char* name, const std::string& path, std::optional<JsonVector3>& out) {
    if (const json* v = Member(obj, name)) {
        out = ToVector(*v, Join(path, name));
    }
}

// A list member: every element read in order, each error naming the element's index.
template <class T, class Convert>
void ReadList(const json& obj, const char* name, const std::string& path, std::vector<T>& out, Convert convert) {
    if (const json* v = Member(obj, name)) {
        const std::string p = Join(path, name);
        const json& arr = ExpectArray(*v, p);
        // A present list replaces the old contents, so an empty array gives an empty list. Order
        // is kept because pockets and sides are referred to by index.
        out.clear();
        for (size_t i = 0; i < arr.size(); ++i) {
            out.push_back(convert(arr[i], Index(p, i)));
        }
    }
}

void Read(const json& obj, const char* name, const std::string& path, std::vector<JsonVector3>& out) {
    ReadList(obj, name, path, out, ToVector);
}

void Read(const json& obj, const char* name, const std::string& path, std::vector<int>& out) {
    ReadList(obj, name, path, out, ToInt);
}

PocketData ToPocket(const json& v, const std::string& path) {
    const json& o = ExpectObject(v, path);
    PocketData p;
    Read(o, "P1", path, p.P1);
    Read(o, "P2", path, p.P2);
    Read(o, "P3", path, p.P3);
    Read(o, "P4", path, p.P4);
    Read(o, "PocketCenter", path, p.PocketCenter);
    Read(o, "AdjacentEdges", path, p.AdjacentEdges);
    // A missing Radius stays 0 here and is refused later by CheckMeaning.
    Read(o, "Radius", path, p.Radius);
    Read(o, "OpenAngle", path, p.OpenAngle);
    Read(o, "ColliderName", path, p.ColliderName);
    Read(o, "SlideRailInterval", path, p.SlideRailInterval);
    Read(o, "IsSidePocket", path, p.IsSidePocket);
    Read(o, "PocketPoints", path, p.PocketPoints);
    return p;
}

BoundaryCornerData ToCorner(const json& v, const std::string& path) {
    const json& o = ExpectObject(v, path);
    BoundaryCornerData c;
    Read(o, "BoundaryId", path, c.BoundaryId);
    Read(o, "Point", path, c.Point);
    return c;
}

TableData ToTable(const json& v, const std::string& path) {
    const json& o = ExpectObject(v, path);
    TableData t;
    Read(o, "ID", path, t.ID);
    Read(o, "Desc", path, t.Desc);
    Read(o, "GroundMaterialName", path, t.GroundMaterialName);
    Read(o, "TablePrefabName", path, t.TablePrefabName);
    Read(o, "RootPos", path, t.RootPos);
    // Stored as given; the side checks in CheckMeaning go by the size of Pockets, not by this
    // number.
    Read(o, "PocketCount", path, t.PocketCount);
    ReadList(o, "Pockets", path, t.Pockets, ToPocket);
    ReadList(o, "BoundaryCorners", path, t.BoundaryCorners, ToCorner);
    Read(o, "FootSpot", path, t.FootSpot);
    Read(o, "HeadSpot", path, t.HeadSpot);
    Read(o, "MarkSpot", path, t.MarkSpot);
    Read(o, "TableSize", path, t.TableSize);
    Read(o, "PermittedArea", path, t.PermittedArea);
    Read(o, "FirstMoveArea", path, t.FirstMoveArea);
    Read(o, "TableArea", path, t.TableArea);
    Read(o, "FirstMoveFixIndex", path, t.FirstMoveFixIndex);
    Read(o, "NeedCalculateArea", path, t.NeedCalculateArea);
    Read(o, "NeedCheckSafeArea", path, t.NeedCheckSafeArea);
    return t;
}

} // namespace

namespace {

// Exact comparison that includes y, so points differing only in height or by a rounding step count
// as different.
bool Same(const JsonVector3& a, const JsonVector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Inside or on the border of the polygon, in the table plane (x, z).
bool InsideArea(const JsonVector3& p, const std::vector<JsonVector3>& area) {
    bool inside = false;
    // j starts at the last vertex, so the closing edge is tested as well and the list need not
    // repeat its first point.
    for (size_t i = 0, j = area.size() - 1; i < area.size(); j = i++) {
        const JsonVector3& a = area[i];
        const JsonVector3& b = area[j];
        // On an edge counts as inside.
        const double cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        // A zero cross product only says that p is on the edge's infinite line; the range tests
        // limit it to the segment itself.
        if (cross == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.z >= std::min(a.z, b.z) &&
            p.z <= std::max(a.z, b.z)) {
            return true;
        }
        // Counts edges crossed by a ray toward +x. Edges with equal z never pass the first test,
        // so the division cannot be by zero, and a shared vertex is not counted twice. For the
        // square (0,0), (2,0), (2,2), (0,2), the point (1,1) crosses only the edge at x = 2 and is
        // inside; (3,1) crosses none.
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// What parses but makes no table: checked for every layout before any is used.
void CheckMeaning(const TableData& t, const std::string& path) {
    for (size_t j = 0; j < t.Pockets.size(); ++j) {
        const PocketData& p = t.Pockets[j];
        const std::string at = Index(Join(path, "Pockets"), j);
        // Written as a negation so that NaN would fail too.
        if (!(p.Radius > 0.0)) {
            Fail(Join(at, "Radius"), "a pocket radius must be positive, got " + std::to_string(p.Radius));
        }
        const std::optional<JsonVector3>* points[] = {&p.P1, &p.P2, &p.P3, &p.P4};
        const char* names[] = {"P1", "P2", "P3", "P4"};
        // Compares each pair once and blames the later point: equal P1 and P3 are reported at P3.
        // Pairs with a missing point are skipped.
        for (size_t a = 0; a < 4; ++a) {
            for (size_t b = a + 1; b < 4; ++b) {
                if (*points[a] && *points[b] && Same(**points[a], **points[b])) {
                    Fail(Join(at, names[b]), std::string("the same point as ") + names[a]);
                }
            }
        }
        for (size_t k = 0; k < p.AdjacentEdges.size(); ++k) {
            // Side i lies between pockets i and i+1, so there are as many sides as pockets. With
            // six pockets 0 to 5 pass, while -1 and 6 fail.
            if (p.AdjacentEdges[k] < 0 || static_cast<size_t>(p.AdjacentEdges[k]) >= t.Pockets.size()) {
                Fail(Index(Join(at, "AdjacentEdges"), k), "cushion side " + std::to_string(p.AdjacentEdges[k]) +
                                                              " is not one of the " + std::to_string(t.Pockets.size()) +
                                                              " sides");
            }
        }
    }
    if (t.HeadSpot && t.FootSpot && Same(*t.HeadSpot, *t.FootSpot)) {
        Fail(Join(path, "HeadSpot"), "the same point as FootSpot");
    }
    // Fewer than three vertices enclose nothing, so the spots of such a layout are left unchecked
    // rather than refused.
    if (t.TableArea.size() >= 3) {
        const std::pair<const char*, const std::optional<JsonVector3>*> spots[] = {
            {"FootSpot", &t.FootSpot}, {"HeadSpot", &t.HeadSpot}, {"MarkSpot", &t.MarkSpot}};
        for (const auto& [name, spot] : spots) {
            if (*spot && !InsideArea(**spot, t.TableArea)) {
                Fail(Join(path, name), "lies outside TableArea");
            }
        }
    }
}

} // namespace

TableConfig TableConfig::Parse(std::string_view text) {
    json doc;
    try {
        // Library exceptions are converted here, so callers need to catch one error type for
        // malformed text and bad layouts alike.
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw TableConfigError(std::string("table layout: not valid JSON: ") + e.what());
    }
    const json& root = ExpectObject(doc, "(root)");
    TableConfig config;
    // Without TableDatas the result is an empty config, not an error.
    ReadList(root, "TableDatas", "", config.TableDatas, ToTable);
    // Runs after every table has been read, so a type error in a later table is reported before a
    // meaning error in an earlier one. A throw discards the whole config, so no partial result
    // reaches the caller.
    for (size_t i = 0; i < config.TableDatas.size(); ++i) {
        CheckMeaning(config.TableDatas[i], Index("TableDatas", i));
    }
    return config;
}

} // namespace Voru::Core::Physics
