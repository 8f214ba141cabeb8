#pragma once

// One piece of a help-centre article as the help-desk SDK's HTML renderer splits it:
// its kind, its text, its link and its HTML attributes (by the SDK's attribute kind).

#include <map>
#include <string>
#include <utility>

#include "platform/sdk/ZendeskSdk.h"

enum class ZendeskHtmlComponentType : int { HEADER = 0, TEXT = 1, LINK = 2, IMAGE = 3, LINEBREAK = 4 };

class ZendeskHtmlComponent {
public:
    using Attributes = std::map<Sdk::ZendeskHtmlAttribute, std::string>;

    ZendeskHtmlComponent(ZendeskHtmlComponentType type, std::string text_, std::string link_, Attributes attributes_)
        : zendeskHtmlComponentType(type), text(std::move(text_)), link(std::move(link_)),
          attributes(std::move(attributes_)) {}

    ZendeskHtmlComponentType zendeskHtmlComponentType;
    std::string text;
    std::string link;
    Attributes attributes;
};
