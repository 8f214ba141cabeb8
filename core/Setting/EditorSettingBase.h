#pragma once

// Base of every settings section: a class of plain public fields (listed once in
// Members()) that a section's JSON fills by field name over the defaults. Derive
// through SettingSection<T>, which gives the JSON forms from the member list.

#include <string>

#include "platform/engine/JsonMembers.h"

namespace Velmo::Setting {

class EditorSettingBase {
public:
    virtual ~EditorSettingBase() = default;
    // The section's display name.
    virtual std::string GetName() const = 0;
    virtual int GetOrder() const { return 0; }
    // The fields as a JSON object text, in declaration order.
    virtual std::string ConvertToJson() const = 0;
    // Takes the fields the JSON names; JsonError (naming section.field) on a wrong
    // type, leaving the section as it was.
    virtual void FillFromJson(const Engine::Json& json, const std::string& sectionName) = 0;
};

template <typename T>
class SettingSection : public EditorSettingBase {
public:
    std::string ConvertToJson() const override {
        return Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(static_cast<const T&>(*this)));
    }
    void FillFromJson(const Engine::Json& json, const std::string& sectionName) override {
        T filled = static_cast<const T&>(*this);
        Engine::JsonMembers::Fill(filled, json, sectionName);
        static_cast<T&>(*this) = std::move(filled);
    }
};

} // namespace Velmo::Setting
