#pragma once

// The Usercentrics template id of each ad or analytics vendor. Configuration of the
// consent service: these are this app's own ids, set where the service is set up.

#include <string>

struct UsercentricsTempleteIds {
    inline static std::string Admob = "vtpl-01-admo";
    inline static std::string EngineVendorAds = "vtpl-02-engi";
    inline static std::string Supersonic = "vtpl-03-supe";
    inline static std::string Smaato = "vtpl-04-smaa";
    inline static std::string Pangle = "vtpl-05-pang";
    inline static std::string Mintegral = "vtpl-06-mint";
    inline static std::string IronSource = "vtpl-07-iron";
    inline static std::string InMobi = "vtpl-08-inmo";
    inline static std::string GoogleAds = "vtpl-09-goog";
    inline static std::string Fyber = "vtpl-10-fybe";
    inline static std::string FacebookAudience = "vtpl-11-face";
    inline static std::string Chartboost = "vtpl-12-char";
    inline static std::string Applovin = "vtpl-13-appl";
    inline static std::string AmazonPublisherService = "vtpl-14-amaz";
    inline static std::string AmazonMobileAds = "vtpl-15-amaz";
    inline static std::string GoogleAnalytics = "vtpl-16-goog";
    inline static std::string FacebookSdk = "vtpl-17-face";
    inline static std::string AppsFlyer = "vtpl-18-apps";
    inline static std::string PubMatic = "vtpl-19-pubm";
};
