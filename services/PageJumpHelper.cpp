/*
 * Keeps a page stack as two parallel vectors, names and opening times, and logs a numbered row for
 * each accepted change. The page operations first require a data set through FindDataSet, then
 * check the stack, alter it and call Write. Unlike a tracker that goes on without a logger, a call
 * made before the data set exists leaves the stack untouched.
 */
#include "services/PageJumpHelper.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "services/BigQueryLoggerManager.h"

namespace Velmo::Logger {

namespace {
const std::string kPrefix = "[BQ日志][PageJump] ";
}

// Callers run this before changing anything; Write relies on it and uses the manager and its set
// without testing them again.
bool PageJumpHelper::FindDataSet() {
    auto* manager = BigQueryLoggerManager::Current();
    if (manager && manager->GetSet())
        return true;
    Engine::Debug::LogError(kPrefix + "请先确保完成了BigQueryLoggerManager的初始化！");
    return false;
}

void PageJumpHelper::Write(const std::string& current, const std::string& next, const std::string& trigger,
                           int stayPageTime) {
    Engine::Json row = Engine::Json::object();
    row[CURRENT_PAGE] = current;
    row[NEXT_PAGE] = next;
    row[TRIGGER] = trigger;
    // Must use the same clock as ResetAppStartTime; page stays are measured on Time::time()
    // instead.
    row[STAY_APP_TIME] = int(Engine::Time::realtimeSinceStartup() - _startAppTime);
    row[STAY_PAGE_TIME] = stayPageTime;
    row[PAGE_INDEX] = _index;
    // Added last, so a custom key equal to one of the standard names replaces that member's value
    // in the row.
    for (std::size_t i = 0; i < _customKey.size(); ++i)
        row[_customKey[i]] = _customValue[i];
    BigQueryLoggerManager::Current()->GetSet()->LogDelay(PAGE_JUMP_TABLE_NAME, Engine::JsonUtil::Dump(row), true);
    // Raised after the row is queued, so the first row after Reset has index 0.
    ++_index;
}

void PageJumpHelper::ShowPage(const std::string& pageName, const std::string& trigger) {
    if (!FindDataSet())
        return;
    const float now = Engine::Time::time();
    const std::string current = _pageStack.empty() ? "" : _pageStack.back();
    // Time on the page being covered; 0 when this is the first page.
    const int stay = _inStackTime.empty() ? 0 : int(now - _inStackTime.back());
    // Both vectors must grow and shrink together, since the last time belongs to the last name.
    _pageStack.push_back(pageName);
    _inStackTime.push_back(now);
    Write(current, pageName, trigger, stay);
}

void PageJumpHelper::ClosePage(const std::string& pageName, const std::string& trigger) {
    if (!FindDataSet())
        return;
    const std::string what = "当想要关闭Page(" + pageName + ", " + trigger + ")的时候";
    if (_pageStack.empty()) {
        Engine::Debug::LogError(kPrefix + what + "堆栈数据为空！");
        return;
    }
    // With A, B open, a request to close A is refused and both stay open.
    if (_pageStack.back() != pageName) {
        Engine::Debug::LogError(kPrefix + what + "栈顶页面不一致(" + _pageStack.back() + ")");
        return;
    }
    const int stay = int(Engine::Time::time() - _inStackTime.back());
    _pageStack.pop_back();
    _inStackTime.pop_back();
    Write(pageName, _pageStack.empty() ? "" : _pageStack.back(), trigger, stay);
}

void PageJumpHelper::SwitchPage(const std::string& pageFrom, const std::string& pageTo, const std::string& trigger) {
    if (!FindDataSet())
        return;
    const std::string what = "当想要切换Page(" + pageFrom + ", " + pageTo + ", " + trigger + ")的时候";
    if (_pageStack.empty()) {
        Engine::Debug::LogError(kPrefix + what + "堆栈数据为空！");
        return;
    }
    if (_pageStack.back() != pageFrom) {
        Engine::Debug::LogError(kPrefix + what + "栈顶页面不一致(" + _pageStack.back() + ")");
        return;
    }
    // One reading ends the old page's stay and starts the new one's, so no time is lost between
    // them.
    const float now = Engine::Time::time();
    const int stay = int(now - _inStackTime.back());
    _pageStack.pop_back();
    _inStackTime.pop_back();
    _pageStack.push_back(pageTo);
    _inStackTime.push_back(now);
    Write(pageFrom, pageTo, trigger, stay);
}

void PageJumpHelper::CloseAllPage() {
    if (!FindDataSet())
        return;
    while (!_pageStack.empty())
        ClosePage(_pageStack.back(), "CloseAllPage");
}

void PageJumpHelper::SetCustomValue(const std::string& key, const Engine::Json& value) {
    // The dictionary maps a key to its slot in both vectors. Setting "a", "b" and then "a" again
    // overwrites slot 0 and adds nothing.
    auto it = _customParamsIndexDict.find(key);
    if (it != _customParamsIndexDict.end()) {
        _customValue[it->second] = value;
        return;
    }
    _customParamsIndexDict[key] = _customKey.size();
    _customKey.push_back(key);
    _customValue.push_back(value);
}

// Until this is called the start is 0, so stay_app_time counts from the engine's start-up.
void PageJumpHelper::ResetAppStartTime() {
    _startAppTime = Engine::Time::realtimeSinceStartup();
}

// The index dictionary is cleared along with the custom vectors; an entry left behind would point
// into an emptied vector.
void PageJumpHelper::Reset() {
    _pageStack.clear();
    _inStackTime.clear();
    _index = 0;
    _startAppTime = 0.0f;
    _customKey.clear();
    _customValue.clear();
    _customParamsIndexDict.clear();
}

} // namespace Velmo::Logger
