/*
 * Picks a server address by racing HTTP downloads of a test file: the first success wins and
 * aborts the rest, and if every candidate fails the first list entry is reported with the failure
 * flag set. Each race lives in a shared object that its coroutines also hold, so one resuming
 * after a stop finds the stopped flag and leaves. The by-name strategy downloads from the hosts as
 * given, while the by-address one first collects addresses and then probes them. ChooseAddress
 * stops the previous race before starting another.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include <boost/asio.hpp>

#include "net/ClientBase.h"
#include "net/DownloadSpeedIPStrategy.h"
#include "net/DownloadSpeedStrategy.h"
#include "net/NetworkUpdate.h"
#include "net/NetworkingSetting.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

namespace Velmo::Networking {

namespace {

constexpr const char* ALL_FAILED = "所有下载文件测速都失败了，使用地址数组第一项连接";

// Other connection types are never timed; both strategies count them as done at once, so they
// cannot hold up the end of a race.
bool Raced(ConnectType type) {
    return type == ConnectType::Tcp || type == ConnectType::WebSocket;
}

// The lists are parallel: index i in each describes one candidate. When they are empty or differ
// in length, ChooseAddress returns before touching the running race and calls neither callback.
bool ValidLists(const std::vector<std::string>& hosts, const std::vector<int>& ports,
                const std::vector<ConnectType>& types) {
    return !hosts.empty() && hosts.size() == ports.size() && hosts.size() == types.size();
}

// "http://{address}:{port}/{file}?v=<1..2147483646>"; an IPv6 literal in brackets.
std::string TestUrl(const std::string& address, int port, const std::string& file, int random) {
    const bool v6 = address.find(':') != std::string::npos && address.front() != '[';
    return "http://" + (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/" + file +
           "?v=" + std::to_string(random);
}

int NewRandom() {
    return Engine::Random::Range(1, 2147483647);
}

float Now() {
    return Engine::Time::realtimeSinceStartup();
}

// What both races share: the lists, the choose callback (cleared once reported or
// stopped), the requests to abort.
struct RaceBase {
    std::vector<std::string> hosts;
    std::vector<int> ports;
    std::vector<ConnectType> types;
    DnsResult dns;
    ChooseResult choose;
    // Taken once when the race is created and used for its time-outs, file name and address limit.
    NetworkingSetting settings = NetworkingSetting::Current();
    // One slot per candidate; null before its request starts and after it ends.
    std::vector<std::shared_ptr<Engine::WebRequest>> requests;
    std::vector<bool> finished;
    float startDownLoadTime = 0.0f;
    bool stopped = false;

    // The flag is set and the callback dropped before any Abort, so a coroutine resumed by it
    // returns without touching the list being walked. A second call finds nothing left to abort.
    void Stop() {
        stopped = true;
        choose = nullptr;
        for (auto& r : requests)
            if (r)
                r->Abort();
        requests.clear();
    }
    void Report(const std::string& host, int port, ConnectType type, const std::string& oriHost) {
        if (!choose)
            return;
        // Moved to a local because Stop clears the member. The callback runs last, when the race
        // is already closed, so it may start another one.
        ChooseResult callback = std::move(choose);
        choose = nullptr;
        const float elapsed = Now() - startDownLoadTime;
        Stop();
        callback(host, port, type, oriHost, elapsed, false);
    }
    // Once every candidate has ended without a winner: the first list entry.
    void CheckAllFailed() {
        // True for an empty list as well, which is how a race without a single address reaches the
        // fallback.
        if (!std::all_of(finished.begin(), finished.end(), [](bool f) { return f; }))
            return;
        ChooseResult callback = std::move(choose);
        choose = nullptr;
        Stop();
        if (!callback)
            return;
        Engine::Debug::LogError(ALL_FAILED);
        // The first host stands for both the address and the original host, even in the by-address
        // race. Index 0 exists because ValidLists rejects empty lists.
        callback(hosts[0], ports[0], types[0], hosts[0], Now() - startDownLoadTime, true);
    }
};

// A race over the lists, with its callbacks.
template <typename R>
std::shared_ptr<R> NewRace(std::vector<std::string> hosts, std::vector<int> ports, std::vector<ConnectType> types,
                           DnsResult dns, ChooseResult choose) {
    auto race = std::make_shared<R>();
    race->hosts = std::move(hosts);
    race->ports = std::move(ports);
    race->types = std::move(types);
    race->dns = std::move(dns);
    race->choose = std::move(choose);
    return race;
}

// Without a NetworkUpdate instance the routine gets no host and an empty coroutine is returned.
Engine::Coroutine Start(Engine::Routine routine) {
    NetworkUpdate* host = NetworkUpdate::Instance();
    if (!host)
        return {};
    return host->StartCoroutine(std::move(routine));
}

} // namespace

// ----- by host name -----

struct DownloadSpeedStrategy::Race : RaceBase {};

namespace {

// The shared pointer is passed by value so the race outlives the wait, even if the strategy is
// destroyed meanwhile.
Engine::Routine Download(std::shared_ptr<DownloadSpeedStrategy::Race> race, std::size_t index, int random) {
    auto request = Engine::WebRequest::Get(
        TestUrl(race->hosts[index], race->ports[index], race->settings.testSpeedFileName, random));
    request->timeoutSeconds = static_cast<float>(race->settings.testSpeedTimeout);
    // Stored before sending, so that Stop can abort it.
    race->requests[index] = request;
    request->Send();
    co_await request->Done();
    // Must come before the indexed accesses below: Stop has emptied the request list by then.
    if (race->stopped)
        co_return;
    // Clears its own slot first, so a winner's Report aborts only the other requests.
    race->requests[index].reset();
    race->finished[index] = true;
    if (request->result() == Engine::WebRequest::Result::Success)
        race->Report(race->hosts[index], race->ports[index], race->types[index], race->hosts[index]);
    else
        race->CheckAllFailed();
}

} // namespace

DownloadSpeedStrategy::DownloadSpeedStrategy() = default;
// Running coroutines hold their own share of the race, so without this stop one could still call
// back after the strategy is gone.
DownloadSpeedStrategy::~DownloadSpeedStrategy() {
    StopDownload();
}

void DownloadSpeedStrategy::StopDownload() {
    if (race_)
        race_->Stop();
}

void DownloadSpeedStrategy::ChooseAddress(std::vector<std::string> hostList, std::vector<int> portList,
                                          std::vector<ConnectType> typeList, DnsResult dnsCallback,
                                          ChooseResult chooseCallback) {
    if (!ValidLists(hostList, portList, typeList))
        return;
    StopDownload();
    auto race = NewRace<Race>(std::move(hostList), std::move(portList), std::move(typeList), std::move(dnsCallback),
                              std::move(chooseCallback));
    // Set before any callback runs, so a StopDownload from inside the DNS callback reaches this
    // race.
    race_ = race;
    const std::size_t n = race->hosts.size();
    std::vector<int> randoms;
    for (std::size_t i = 0; i < n; ++i)
        randoms.push_back(NewRandom());
    // Full size before the first download starts, so one early failure is not taken for the
    // failure of all.
    race->finished.assign(n, false);
    race->requests.resize(n);
    // Nothing is resolved in this strategy, so the count is that of the hosts and the time is
    // zero.
    if (race->dns)
        race->dns(static_cast<int>(n), 0.0f);
    race->startDownLoadTime = Now();
    // The flag is checked on each pass because the DNS callback or an earlier candidate may have
    // ended the race.
    for (std::size_t i = 0; i < n && !race->stopped; ++i) {
        if (Raced(race->types[i])) {
            Start(Download(race, i, randoms[i]));
        } else {
            Engine::Debug::LogError("下载测速目前只支持Tcp和WebSocket。剔除 " + race->hosts[i] + " 的测速");
            // Counts as a failed candidate. If no entry can be raced, the last one triggers the
            // fallback.
            race->finished[i] = true;
            race->CheckAllFailed();
        }
    }
}

// ----- by resolved address -----

struct AddressInfo {
    std::string IP;
    std::string Host;
    int Port = 0;
    ConnectType Type = ConnectType::Tcp;
};

// hosts and hasDnsParseFinished share one index, parsedHostList and randomList another. The second
// pair grows in the order the lookups end, one host may add several entries or none, and Add keeps
// the two in step.
struct DownloadSpeedIPStrategy::Race : RaceBase, std::enable_shared_from_this<DownloadSpeedIPStrategy::Race> {
    std::vector<AddressInfo> parsedHostList;
    std::vector<int> randomList;
    std::vector<bool> hasDnsParseFinished;
    float startDNSTime = 0.0f;
    // Lets the step from resolving to probing happen once.
    bool dnsEnded = false;

    void Add(AddressInfo info) {
        parsedHostList.push_back(std::move(info));
        randomList.push_back(NewRandom());
    }
    void CheckDnsEnd();
};

namespace {

// Blocks until the system answers, so it belongs on a worker. A failed lookup gives an empty list
// instead of an exception.
std::vector<std::string> SystemLookup(const std::string& host) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    boost::system::error_code error;
    std::vector<std::string> out;
    const auto results = resolver.resolve(host, "", error);
    if (error)
        return out;
    for (const auto& entry : results) {
        const auto address = entry.endpoint().address();
        if (address.is_v4() || address.is_v6())
            out.push_back(address.to_string());
    }
    return out;
}

Engine::Routine Resolve(std::shared_ptr<DownloadSpeedIPStrategy::Race> race, std::size_t index) {
    const std::string host = race->hosts[index];
    // Chosen here, before the worker starts, so the worker runs its own copy whatever happens to
    // the static member later.
    DownloadSpeedIPStrategy::Lookup lookup = DownloadSpeedIPStrategy::lookup
                                                 ? DownloadSpeedIPStrategy::lookup
                                                 : DownloadSpeedIPStrategy::Lookup(SystemLookup);
    // Captured by value, because after a time-out the lookup can go on running when this routine
    // has already ended.
    Engine::Task<std::vector<std::string>> addresses = Engine::Tasks::Run([lookup, host] { return lookup(host); });
    const float deadline = Now() + static_cast<float>(race->settings.testDnsTimeout);
    // Its own statement: GCC 12 destroys temporaries of a co_await expression twice.
    Engine::WaitUntil resolved{[&] { return addresses.IsCompleted() || race->stopped || Now() >= deadline; }};
    co_await resolved;
    if (race->stopped)
        co_return;
    // A lookup that failed or timed out adds no address, but the host is still marked finished
    // below so that the others can proceed.
    if (addresses.IsCompletedSuccessfully()) {
        const int most = race->settings.maxTestIpPerUrl;
        int taken = 0;
        for (const std::string& address : addresses.Result()) {
            // With a limit of 2 and five addresses, the first two are added; a limit of 0 adds
            // none.
            if (taken >= most)
                break;
            race->Add(AddressInfo{address, host, race->ports[index], race->types[index]});
            ++taken;
        }
    }
    race->hasDnsParseFinished[index] = true;
    race->CheckDnsEnd();
}

Engine::Routine Probe(std::shared_ptr<DownloadSpeedIPStrategy::Race> race, std::size_t index) {
    const AddressInfo info = race->parsedHostList[index];
    // An IPv6 literal needs brackets in the Host header too: "::1" becomes "[::1]", a plain name
    // stays as it is.
    const std::string hostHeader =
        info.Host.find(':') != std::string::npos && info.Host.front() != '[' ? "[" + info.Host + "]" : info.Host;
    auto request = Engine::WebRequest::Get(
        TestUrl(info.IP, info.Port, race->settings.testSpeedFileName, race->randomList[index]), {{"Host", hostHeader}});
    request->timeoutSeconds = static_cast<float>(race->settings.testSpeedTimeout);
    race->requests[index] = request;
    request->Send();
    co_await request->Done();
    if (race->stopped)
        co_return;
    race->requests[index].reset();
    race->finished[index] = true;
    if (request->result() == Engine::WebRequest::Result::Success)
        race->Report(info.IP, info.Port, info.Type, info.Host);
    else
        race->CheckAllFailed();
}

} // namespace

// Called after each lookup and at the end of ChooseAddress; the first call that finds all hosts
// finished goes on, and later ones return.
void DownloadSpeedIPStrategy::Race::CheckDnsEnd() {
    if (dnsEnded || stopped)
        return;
    if (!std::all_of(hasDnsParseFinished.begin(), hasDnsParseFinished.end(), [](bool f) { return f; }))
        return;
    dnsEnded = true;
    // Download time is measured from here, so the reported time leaves out the lookups.
    startDownLoadTime = Now();
    if (dns)
        dns(static_cast<int>(parsedHostList.size()), startDownLoadTime - startDNSTime);
    // The DNS callback may have stopped the race.
    if (stopped)
        return;
    finished.assign(parsedHostList.size(), false);
    requests.assign(parsedHostList.size(), nullptr);
    if (parsedHostList.empty()) {
        CheckAllFailed();
        return;
    }
    auto self = shared_from_this();
    for (std::size_t i = 0; i < parsedHostList.size() && !stopped; ++i)
        Start(Probe(self, i));
}

DownloadSpeedIPStrategy::DownloadSpeedIPStrategy() = default;
DownloadSpeedIPStrategy::~DownloadSpeedIPStrategy() {
    StopDownload();
}

void DownloadSpeedIPStrategy::StopDownload() {
    if (race_)
        race_->Stop();
}

void DownloadSpeedIPStrategy::ChooseAddress(std::vector<std::string> hostList, std::vector<int> portList,
                                            std::vector<ConnectType> typeList, DnsResult dnsCallback,
                                            ChooseResult chooseCallback) {
    if (!ValidLists(hostList, portList, typeList))
        return;
    StopDownload();
    auto race = NewRace<Race>(std::move(hostList), std::move(portList), std::move(typeList), std::move(dnsCallback),
                              std::move(chooseCallback));
    race_ = race;
    const std::size_t n = race->hosts.size();
    race->hasDnsParseFinished.assign(n, false);
    race->startDNSTime = Now();
    for (std::size_t i = 0; i < n && !race->stopped; ++i) {
        if (!Raced(race->types[i])) {
            race->hasDnsParseFinished[i] = true;
        } else if (ClientBase::IsHostIsAnIPAddress(race->hosts[i])) {
            // An IP text is its own address and host, needs no lookup and does not count against
            // the per-host limit.
            race->Add(AddressInfo{race->hosts[i], race->hosts[i], race->ports[i], race->types[i]});
            race->hasDnsParseFinished[i] = true;
        } else {
            Start(Resolve(race, i));
        }
    }
    // Needed when no name had to be looked up, since no Resolve routine would then make this
    // check.
    race->CheckDnsEnd();
}

} // namespace Velmo::Networking
