/*
 * Checks table assets from CSV text through column storage and JSON back to typed rows. Most tests
 * build an asset with BuildAsset or fill a column directly, then call SaveToJson or ToFlat,
 * because the narrowed kinds and the flattened length and data arrays are checked only after that
 * step. Others read hand-written JSON to pin down the refusal messages and the handling of uneven
 * columns. Row tests also compare pointers, since single lookups, the list and the dictionary are
 * expected to share row objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/Csv/ArgumentError.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/CsvScriptable/AssetFormatError.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"
#include "resources/CsvScriptable/CsvScriptableTypeFactory.h"
#include "tests/resources/Csv/CsvRows.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"

namespace {

using namespace Velmo::CsvScriptable;
using namespace Velmo::CsvScriptable::Types;
using Velmo::Csv::CsvValue;
using Factory = CsvScriptableTypeFactory;
using Kind = CsvScriptableTypeEnum;
using TableTests::BuildAsset;
using TableTests::CsvItem;
using IA = std::vector<std::int32_t>;

// One int column "c" of these values beside an "ID" column that never narrows.
std::shared_ptr<CsvScriptableObject> IntColumn(const std::vector<std::int32_t>& values) {
    // IDs run -1, -2 and so on, and a negative value fits no unsigned kind, so only c can change
    // kind. For {0, 256} the data lines are "-1,0" and "-2,256".
    std::string csv = "ID,c\nint,int\n,\n";
    for (std::size_t i = 0; i < values.size(); ++i)
        csv += std::to_string(-1 - static_cast<int>(i)) + "," + std::to_string(values[i]) + "\n";
    return BuildAsset(csv);
}

TEST(CsvScriptableNarrowing, IntColumnsAreStoredInTheNarrowestKindTheirValuesFit) {
    struct Case {
        std::vector<std::int32_t> values;
        Kind stored;
    };
    // The values sit on the limits: 255 is the last to fit 8 bits, 65535 the last to fit 16, and
    // 65536 stays int. A single negative value keeps the column int however small the rest are.
    for (const Case& c : std::vector<Case>{{{0, 200, 255}, Kind::ByteType},
                                           {{0, 256}, Kind::UShortType},
                                           {{0, 65535}, Kind::UShortType},
                                           {{-1, 5}, Kind::IntType},
                                           {{65536}, Kind::IntType},
                                           {{0, 0}, Kind::ByteType}}) {
        auto asset = IntColumn(c.values);
        // The returned text is dropped; the call is made for its effect on the asset, whose stored
        // kinds and column arrays are checked next.
        asset->SaveToJson();
        EXPECT_EQ(asset->Properties().Find("c")->get()->TypeEnum(), c.stored) << c.values.back();
        // ID is always among the ints, so the count is 2 when c stays there and 1 when c moved to
        // a narrower array.
        EXPECT_EQ(asset->ints.size(), c.stored == Kind::IntType ? 2u : 1u); // ID stays 32-bit
        if (c.stored == Kind::ByteType) {
            // oTypeEnum keeps the kind the column had before narrowing, which tells a reader to
            // widen the bytes back to int.
            EXPECT_EQ(asset->bytes.at(0)->oTypeEnum, Kind::IntType);
        }
        // Narrowed values are delivered widened, the same as before.
        auto& column = **asset->Properties().Find("c");
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(column.GetValue(static_cast<int>(i)), CsvValue(c.values[i]));
    }
    // With no values to measure, the kind stays int.
    EXPECT_EQ(Factory::GetMinType({}), Kind::IntType);
}

TEST(CsvScriptableNarrowing, IntArraysNarrowUnlessEmptyAndStillDeliverIntArrays) {
    // In a flat array & parts the elements, so 1&255 is {1, 255}. In a nested one | parts the
    // elements and & the inner arrays, so 1|300 is the single inner array {1, 300}, and 300 needs
    // 16 bits.
    auto asset = BuildAsset("ID,a,e,n\nint,intArr,intArr,intArrArr\n,\n-1,1&255,,1|300\n-2,7,,\n");
    asset->SaveToJson();
    ASSERT_EQ(asset->byteas.size(), 1u);
    EXPECT_EQ(asset->byteas[0]->oTypeEnum, Kind::IntArrType);
    EXPECT_EQ(asset->byteas[0]->GetValue(0), CsvValue(IA{1, 255}));
    ASSERT_EQ(asset->intas.size(), 1u); // the empty column stays
    EXPECT_EQ(asset->intas[0]->name, "e");
    ASSERT_EQ(asset->ushortaas.size(), 1u);
    EXPECT_EQ(asset->ushortaas[0]->GetValue(0), CsvValue(std::vector<IA>{{1, 300}}));
    // An empty cell reads back as an empty value, not as a nested array without elements.
    EXPECT_EQ(asset->ushortaas[0]->GetValue(1), CsvValue());
}

TEST(CsvScriptableColumns, ArrayAndNestedRowsAreFlattenedWithTheirLengths) {
    // l holds one length per row and d all elements end to end. Row 2 therefore starts at 2 + 0 =
    // 2 and takes 3 elements: 3, 4, 5.
    CsvScriptableIntArrData arr("a", 3);
    arr.SetRawData(IA{1, 2}, 0);
    arr.SetRawData(CsvValue(), 1);
    arr.SetRawData(IA{3, 4, 5}, 2);
    arr.ToFlat();
    EXPECT_EQ(arr.l, (std::vector<std::uint8_t>{2, 0, 3}));
    EXPECT_EQ(arr.d, (IA{1, 2, 3, 4, 5}));
    // A row of length 0 reads back as the empty value it was set from.
    EXPECT_EQ(arr.GetValue(1), CsvValue());
    EXPECT_EQ(arr.GetValue(2), CsvValue(IA{3, 4, 5}));

    // Nested rows need two length lists: l counts the inner arrays of each row, ll the elements of
    // each inner array. Row 0 takes ll 2 and 1, giving {1, 2} and {3}; row 1 takes the last 1,
    // giving {4}.
    CsvScriptableIntArrArrData nested("n", 2);
    nested.SetRawData(std::vector<IA>{{1, 2}, {3}}, 0);
    nested.SetRawData(std::vector<IA>{{4}}, 1);
    nested.ToFlat();
    EXPECT_EQ(nested.l, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(nested.ll, (std::vector<std::uint8_t>{2, 1, 1}));
    EXPECT_EQ(nested.d, (IA{1, 2, 3, 4}));
    EXPECT_EQ(nested.GetValue(0), CsvValue(std::vector<IA>{{1, 2}, {3}}));
    EXPECT_EQ(nested.GetValue(1), CsvValue(std::vector<IA>{{4}}));
    // After flattening, a row can be overwritten with data of the same shape: here one inner array
    // of one element.
    nested.SetDataT(std::vector<IA>{{9}}, 1);
    EXPECT_EQ(nested.GetValue(1), CsvValue(std::vector<IA>{{9}}));
    try {
        // The count of inner arrays matches row 0, but the first has 1 element where 2 are stored.
        // The parameter name ends in the index of that inner array, 0.
        nested.SetDataT(std::vector<IA>{{1}, {2}}, 0);
        ADD_FAILURE();
    } catch (const Velmo::Csv::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "value len not equal");
        EXPECT_EQ(e.ParamName(), "valuej.Length0");
    }
    // The column has two rows, so index 2 is just past the end.
    EXPECT_THROW(nested.GetValue(2), std::out_of_range);
    EXPECT_THROW(arr.SetRawData(std::string("x"), 0), Velmo::Csv::CastError);
}

TEST(CsvScriptableColumns, ArraysOfMoreThan255ElementsFailTheBuild) {
    CsvScriptableIntArrData arr("a", 2);
    // Lengths are stored as 8-bit values, so 256 elements are one too many. The error names the
    // row, 1; row 0 was never set and does not fail.
    arr.SetRawData(IA(256, 1), 1);
    try {
        arr.ToFlat();
        ADD_FAILURE();
    } catch (const Velmo::Csv::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "array length more then 255");
        EXPECT_EQ(e.ParamName(), "length:1");
    }
    CsvScriptableIntArrArrData nested("n", 1);
    // Inner arrays have the same limit, and the error gives row and inner index: row 0, inner
    // array 1.
    nested.SetRawData(std::vector<IA>{{1}, IA(256, 0)}, 0);
    try {
        nested.ToFlat();
        ADD_FAILURE();
    } catch (const Velmo::Csv::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "length:0,1");
    }
}

TEST(CsvScriptableColumns, Emptiness) {
    CsvScriptableFloatData f("f", 2);
    f.SetRawData(0.0f, 0);
    // Floats are compared with a tolerance, so 1e-9 still counts as zero and the column as empty.
    f.SetRawData(1e-9f, 1);
    EXPECT_TRUE(f.IsEmpty());
    CsvScriptableBoolData b("b", 2);
    // Bool columns go by row count instead: two rows that were never set are not empty, while zero
    // rows are.
    EXPECT_FALSE(b.IsEmpty());
    EXPECT_TRUE(CsvScriptableBoolData("b", 0).IsEmpty());
    CsvScriptableStringData s("s", 2);
    EXPECT_TRUE(s.IsEmpty());
    s.SetRawData(std::string("x"), 1);
    EXPECT_FALSE(s.IsEmpty());
}

TEST(CsvScriptableFactory, CreateFailures) {
    // Create takes either a C++ type or a kind. An unsupported type such as double is a missing
    // key, whereas a bad kind is an argument error.
    EXPECT_EQ(Factory::Create(typeid(std::vector<bool>), "b", 1)->TypeEnum(), Kind::BoolArrType);
    EXPECT_THROW(Factory::Create(typeid(double), "d", 1), Velmo::Csv::KeyNotFoundError);
    try {
        Factory::Create(Kind::Unknown, "x", 1);
        ADD_FAILURE();
    } catch (const Velmo::Csv::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "invalid enum value");
        EXPECT_EQ(e.ParamName(), "te");
    }
    EXPECT_EQ(Factory::Str2Enum().size(), 17u);
    // Several type keys may share a kind: mask is stored as int.
    EXPECT_EQ(Factory::Str2Enum().at("mask"), Kind::IntType);
}

// The values steer the storage: ID 70000 is too big for 16 bits, and the 300 in Parts is too big
// for 8. The rows thus cover wide and narrowed columns together.
const std::string itemsCsv = "ID,Name,Weight,Parts,Mask,Level,Tags,Active\n"
                             "int,string,float,intArr,mask,ushort,stringArr,bool\n"
                             ",,,,,,,\n"
                             "1,one,0.5,1&2,1|4,3,a&b,1\n"
                             "2,two,0.25,300,2,4,c,0\n"
                             "70000,big,-1,5,0,5,d&e&f,1\n";

void ExpectSameRow(const CsvItem& a, const CsvItem& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Weight, b.Weight);
    EXPECT_EQ(a.Parts, b.Parts);
    EXPECT_EQ(a.Mask, b.Mask);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.Tags, b.Tags);
    EXPECT_EQ(a.Active, b.Active);
}

TEST(CsvScriptableRows, ASavedAssetDeliversTheRowsOfItsCsvImport) {
    Engine::Debug::Capture capture;
    // The direct CSV import is the reference; the asset must give the same rows after a trip
    // through JSON.
    auto csv = Velmo::Csv::CsvLoader<int>::Import<CsvItem>(itemsCsv, false);
    auto built = BuildAsset(itemsCsv);
    auto asset = CsvScriptableObject::FromJson(built->SaveToJson());
    auto list = asset->ToCsvDataList<CsvItem>();
    EXPECT_EQ(asset->ToCsvDataList<CsvItem>(), list); // the same list object
    ASSERT_EQ(list->size(), 3u);
    for (const auto& row : *list)
        ExpectSameRow(*row, **csv->Find(row->ID));
    auto dic = asset->ToCsvDataDic<CsvItem>();
    // List and dictionary hold the same row object, not equal copies.
    EXPECT_EQ(*dic->Find(70000), list->at(2));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST(CsvScriptableRows, GetReadsNarrowedIdsAndSharesItsRowsWithTheWholeTable) {
    auto asset = BuildAsset("ID,Name\nint,string\n,\n5,a\n6,b\n5,c\n");
    asset->SaveToJson(); // IDs within 0-255: the ID column is stored in 8 bits
    ASSERT_EQ(asset->bytes.size(), 1u);
    auto five = asset->Get<CsvItem>(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Name, "c"); // a later duplicate wins
    EXPECT_EQ(asset->Get<CsvItem>(5), five);
    EXPECT_EQ(asset->Get<CsvItem>(7), nullptr);
    auto dic = asset->ToCsvDataDic<CsvItem>();
    // Three data lines but two distinct IDs, as 5 appears twice.
    EXPECT_EQ(dic->Count(), 2u);
    // Row 5 was first made by Get and is taken over by the dictionary; row 6 goes the other way,
    // made by the dictionary and then returned by Get.
    EXPECT_EQ(*dic->Find(5), five);
    EXPECT_EQ((*dic->Find(6))->Name, "b");
    EXPECT_EQ(asset->Get<CsvItem>(6), *dic->Find(6));
}

TEST(CsvScriptableRows, TextKeys) {
    // A string ID column is read through the Str variants, with the text itself as key.
    auto asset = BuildAsset("ID,Count,Value\nstring,int,string\n,\nk,3,x\nm,4,y\n");
    asset->SaveToJson();
    EXPECT_EQ(asset->StrGet<TableTests::CsvNamed>("m")->Count, 4);
    EXPECT_EQ(asset->StrGet<TableTests::CsvNamed>("z"), nullptr);
    EXPECT_EQ(asset->ToCsvDataStrDic<TableTests::CsvNamed>()->Count(), 2u);
    // Text IDs cannot be read as integer IDs.
    EXPECT_THROW(asset->Get<CsvItem>(1), Velmo::Csv::CastError);
}

TEST(CsvScriptableRows, ShortColumnsLeaveDefaultsAndAMissingIdColumnFails) {
    // Three rows come out although Name has one value; the rows past its end keep the field's
    // default.
    auto asset = CsvScriptableObject::FromJson(R"({"ints":[{"name":"ID","d":[1,2,3]}],
        "strings":[{"name":"Name","d":["a"]}], "floats":[{"name":"Weight","d":[1.5, 2.5, 3.5]}]})");
    auto list = asset->ToCsvDataList<CsvItem>();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(0)->Name, "a");
    EXPECT_EQ(list->at(2)->Name, "unset");
    EXPECT_EQ(list->at(2)->Weight, 3.5f);
    // A column whose kind the field cannot take is logged; the field keeps its default.
    Engine::Debug::Capture capture;
    // The int column cannot fill the text field Name, which costs one log entry, not the row.
    auto wrong = CsvScriptableObject::FromJson(R"({"ints":[{"name":"ID","d":[1]},{"name":"Name","d":[4]}]})");
    EXPECT_EQ(wrong->ToCsvDataList<CsvItem>()->at(0)->Name, "unset");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    auto noId = CsvScriptableObject::FromJson(R"({"strings":[{"name":"Name","d":["a"]}]})");
    EXPECT_THROW(noId->ToCsvDataList<CsvItem>(), Velmo::Csv::KeyNotFoundError);
}

TEST(CsvScriptableJson, CorruptAssetsAreRefusedNamingColumnAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text is valid JSON with one defect, and the message must lead to it. In the first, the
    // lengths 2 + 3 ask for 5 elements while d has 4.
    for (const Case& c : std::vector<Case>{
             {R"({"intas":[{"name":"a","l":[2,3],"d":[1,2,3,4]}]})",
              "intas[0] \"a\": l: the lengths add up to 5 elements but d holds 4"},
             {R"({"intaas":[{"name":"n","l":[2],"ll":[1],"d":[1]}]})",
              "intaas[0] \"n\": ll: holds 1 inner lengths but l counts 2 inner arrays"},
             {R"({"byteaas":[{"name":"n","l":[1],"ll":[3],"d":[1,2],"oTypeEnum":207}]})",
              "byteaas[0] \"n\": ll: the lengths add up to 3 elements but d holds 2"},
             {R"({"ushorts":[{"name":"u","d":[1],"oTypeEnum":3}]})",
              "ushorts[0] \"u\": oTypeEnum: 3 is not a kind this column can have been stored from"},
             {R"({"bytes":[{"name":"b","d":[256]}]})", "bytes[0] \"b\": d[0]: 256 is outside the column's value range"},
             {R"({"intas":[{"name":"a","l":[-1],"d":[]}]})",
              "intas[0] \"a\": l[0]: -1 is outside the column's value range"},
             {R"({"ints":[{"name":"ID","d":[1.5]}]})", "ints[0] \"ID\": d[0]:"},
             {R"({"bools":[{"name":"b","d":[1]}]})", "bools[0] \"b\": d[0]: integer where true or false belongs"},
             {R"({"strings":[{"name":7}]})", "strings[0]: name: integer where a string belongs"},
             {R"({"floats":{"name":"f"}})", "floats: object where an array of columns belongs"},
             {R"([1,2])", "table asset: array where an object belongs"}}) {
        try {
            CsvScriptableObject::FromJson(c.json);
            ADD_FAILURE() << c.json;
        } catch (const AssetFormatError& e) {
            // Only the start is compared, because an entry such as the one ending in "d[0]:"
            // leaves the rest of the reason open.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
    // Text that breaks off is not JSON at all, so it fails in parsing and not in the asset checks
    // above.
    EXPECT_THROW(CsvScriptableObject::FromJson("{\"ints\":[{"), Engine::JsonError);
}

TEST(CsvScriptableJson, PersistedFormKeepsTheSixteenArraysAndReadsBackTheSame) {
    // N's first cell, 1|2&3, is {1, 2} and {3}, hence the inner lengths 2 and 1 checked below. Its
    // second cell is empty.
    auto built = BuildAsset("ID,F,S,N\nint,float,string,byteArrArr\n,\n1,0.1,x,1|2&3\n2,Infinity,,\n");
    const std::string json = built->SaveToJson();
    const auto parsed = Engine::JsonUtil::Parse(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.items())
        keys.push_back(key);
    // The order is compared as well as the names, and kinds without a column, such as uints, must
    // still be written.
    EXPECT_EQ(keys, (std::vector<std::string>{"ints", "uints", "bools", "floats", "strings", "ushorts", "bytes",
                                              "intas", "boolas", "floatas", "stringas", "ushortas", "byteas", "intaas",
                                              "ushortaas", "byteaas"}));
    // ID was declared int, but 1 and 2 fit 8 bits, so it is found under bytes.
    EXPECT_EQ(parsed["bytes"][0], Engine::JsonUtil::Parse(R"({"name":"ID","d":[1,2],"oTypeEnum":1})"));
    EXPECT_EQ(parsed["byteaas"][0]["ll"], Engine::JsonUtil::Parse("[2,1]"));
    auto back = CsvScriptableObject::FromJson(json);
    // Comparing the whole documents also covers the Infinity in the second row of F.
    EXPECT_EQ(back->ToJson(), parsed);
    EXPECT_EQ(back->floats[0]->d[0], 0.1f);
}

} // namespace
