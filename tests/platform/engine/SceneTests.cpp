/*
 * Exercises the scene graph through the public engine API: name and path lookup, sibling order,
 * reparenting, destruction, scene loads, component queries and cloning. Recorder components append
 * entries such as "a.Awake" to a log in the fixture, and tests compare the log as one list, which
 * pins both the set of lifecycle events and their order. Tests clear the log after setup when only
 * later events matter. Deferred destruction needs a call to Frames before its effects can be
 * checked, while scene loads and cloning are checked at once. The second namespace covers how
 * pointers held by components are redirected when a tree is cloned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::SceneManager;
using Log = std::vector<std::string>;
using EngineTest::Recorder;

class Scene : public EngineTest::EngineTest {
protected:
    // Recorders get a pointer to this log. As a fixture member it outlives the test body, so
    // components that are still alive in TearDown have a valid place to write.
    Log log;
};

// Walks the children by index, which is sibling order, so one vector comparison checks the number,
// the names and the order of the children.
std::vector<std::string> ChildNames(GameObject* go) {
    std::vector<std::string> out;
    for (int i = 0; i < go->transform().childCount(); ++i)
        out.push_back(go->transform().GetChild(i)->gameObject()->name());
    return out;
}

TEST_F(Scene, FindByNameAndPathSeesActiveObjectsOnly) {
    GameObject* ui = GameObject::Create("UISystem");
    GameObject* canvas = GameObject::Create("2DCanvas", &ui->transform());
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    EXPECT_EQ(GameObject::Find("Panel"), panel);
    EXPECT_EQ(GameObject::Find("UISystem/2DCanvas"), canvas);
    // A path may start with a slash. Here it spells out the chain from the root object down to the
    // panel.
    EXPECT_EQ(GameObject::Find("/UISystem/2DCanvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("UISystem/Nope"), nullptr);
    // A transform search is relative to the transform it is called on, so the path leaves out
    // "UISystem".
    EXPECT_EQ(ui->transform().Find("2DCanvas/Panel"), &panel->transform());

    // Only the middle object is switched off. Panel keeps its own active flag but drops out of the
    // global search as well, because an ancestor is inactive.
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::Find("UISystem/2DCanvas"), nullptr);
    // The transform search sees inactive children.
    EXPECT_EQ(ui->transform().Find("2DCanvas/Panel"), &panel->transform());
}

TEST_F(Scene, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("Root");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n, &root->transform());
    GameObject* c = root->transform().Find("c")->gameObject();
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
    // The index is the final position: with c taken out the list is a, b, and putting c at 1 gives
    // a, c, b.
    c->transform().SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
    c->transform().SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));

    // An object cannot move under its own descendant.
    GameObject* a = root->transform().Find("a")->gameObject();
    // The capture must exist before the refused move. The refusal is reported through the log and
    // not by an exception, and root stays without a parent.
    Engine::Debug::Capture capture;
    root->transform().SetParent(&a->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains("own descendant"));

    // Moving under an inactive parent disables, moving out enables again.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // At this point a still sits under the active root, so Awake and OnEnable run as soon as the
    // component is added. The two moves then add one OnDisable and one OnEnable; Awake does not
    // run a second time.
    auto* r = a->AddComponent<Recorder>(&log, "a");
    a->transform().SetParent(&off->transform());
    a->transform().SetParent(nullptr);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
    EXPECT_TRUE(r->isActiveAndEnabled());
    // SetParent(nullptr) made a a root object, so it does not return to its former parent.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "c"}));
}

TEST_F(Scene, DestroyTakesTheWholeTreeAndRefsTurnNull) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    Engine::Ref<GameObject> childRef(child);
    Engine::Ref<GameObject> rootRef(root);
    // Drops the Awake and OnEnable entries from the setup, so that the comparison below sees the
    // teardown alone.
    log.clear();

    // Only the root is passed. The child has to go with it, which childRef and the child's log
    // entries prove.
    Object::Destroy(root);
    EXPECT_TRUE(childRef); // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rootRef);
    // The teardown makes two passes over the tree, parent before child in each: everything is
    // disabled first, then destroyed. An OnDisable handler can therefore still reach other objects
    // of the tree.
    EXPECT_EQ(log, (Log{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(SceneManager::RootCount(), 0);
}

TEST_F(Scene, ObjectsKeptAcrossSceneLoadsSurviveLoadScene) {
    GameObject* kept = GameObject::Create("Launcher");
    kept->AddComponent<Recorder>(&log, "kept");
    SceneManager::DontDestroyOnLoad(kept);
    // Created after its parent was marked, the child is persistent without a call of its own.
    GameObject* child = GameObject::Create("Child", &kept->transform());
    EXPECT_TRUE(child->IsPersistent());
    GameObject* level = GameObject::Create("Table");
    level->AddComponent<Recorder>(&log, "level");
    log.clear();

    std::vector<std::string> loaded;
    (void)SceneManager::sceneLoaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });
    // The function is the scene's content. It runs when the scene is loaded, which is why
    // MatchRoot can be found after LoadScene.
    SceneManager::RegisterScene("Match", [] { GameObject::Create("MatchRoot"); });
    SceneManager::LoadScene("Match");
    // No frame has passed since LoadScene, so the old level is torn down inside the call and not
    // at the end of the frame. The kept object logs nothing at all, not even a disable and enable
    // pair.
    EXPECT_EQ(log, (Log{"level.OnDisable", "level.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Launcher"), kept);
    EXPECT_NE(GameObject::Find("MatchRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Table"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Match");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Match"}));

    // Inner has a parent, and marking a non-root object as persistent gives exactly one warning.
    Engine::Debug::Capture capture;
    SceneManager::DontDestroyOnLoad(GameObject::Create("Inner", &GameObject::Find("MatchRoot")->transform()));
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1u);
}

// Plain fields show what a copy carries over, and awakes tells a copied value from a callback that
// really ran.
struct Counter : Engine::Component {
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The unique_ptr member removes the implicit copy constructor, so this component can be added to
// an object but not cloned.
struct NotCopyable : Engine::Component {
    std::unique_ptr<int> p;
};

TEST_F(Scene, InstantiateCopiesTheTreeWithItsComponents) {
    GameObject* tpl = GameObject::Create("Ball");
    tpl->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    tpl->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* counter = tpl->AddComponent<Counter>();
    counter->value = 7;
    // Disabled only after AddComponent has already run Awake, so the template's awakes is 1 when
    // it is copied.
    counter->SetEnabled(false);
    GameObject* label = GameObject::Create("Label", &tpl->transform());
    // Must come before the Recorder is added: on an active object Awake would be logged at once,
    // and the empty log expected further down would fail.
    label->SetActive(false);
    label->AddComponent<Recorder>(&log, "label");

    GameObject* parent = GameObject::Create("Balls");
    GameObject* copy = GameObject::Instantiate(*tpl, &parent->transform());
    EXPECT_EQ(copy->name(), "Ball(Clone)");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), (Engine::float3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(copy->transform().localScale(), (Engine::float3{2.0f, 2.0f, 2.0f}));
    auto* copied = copy->GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    // Guards against the copy merely pointing at the template's component, which would satisfy the
    // value checks too.
    EXPECT_NE(copied, counter);
    EXPECT_EQ(copied->value, 7);
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->awakes, 2); // the template's copied count, then the copy's own Awake
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copiedLabel = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedLabel->name(), "Label");
    EXPECT_FALSE(copiedLabel->activeSelf());
    EXPECT_NE(copiedLabel->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log.empty()); // the label is inactive: no Awake yet

    // A copy of a copy works too (the copy keeps its components' copy functions).
    GameObject* second = GameObject::Instantiate(*copy);
    // The suffix is added to the source's current name, so it piles up with each generation of
    // copies.
    EXPECT_EQ(second->name(), "Ball(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Counter>()->value, 7);

    GameObject* bad = GameObject::Create("Bad");
    bad->AddComponent<NotCopyable>();
    // Counted after Bad exists. An equal count after the throw means that the failed clone left no
    // half-built object among the roots.
    const int roots = SceneManager::RootCount();
    EXPECT_THROW(GameObject::Instantiate(*bad), std::logic_error);
    EXPECT_EQ(SceneManager::RootCount(), roots);
}

TEST_F(Scene, ComponentsByType) {
    GameObject* go = GameObject::Create("Go");
    auto* a = go->AddComponent<Counter>();
    // An object may hold several components of one type. The single lookup returns the one added
    // first, the plural one returns them in the order they were added.
    auto* b = go->AddComponent<Counter>();
    auto* r = go->AddComponent<Recorder>(&log, "r");
    EXPECT_EQ(go->GetComponent<Counter>(), a);
    EXPECT_EQ(go->GetComponents<Counter>(), (std::vector<Counter*>{a, b}));
    // A component can be asked for its siblings and gives the same answer as its object.
    EXPECT_EQ(r->GetComponent<Counter>(), a);
    EXPECT_EQ(go->GetComponent<NotCopyable>(), nullptr);
    GameObject* child = GameObject::Create("Child", &go->transform());
    auto* deep = child->AddComponent<NotCopyable>();
    EXPECT_EQ(go->GetComponentInChildren<NotCopyable>(), deep);
    // The search through children skips inactive objects by default. Passing true includes them,
    // so the same component is found again.
    child->SetActive(false);
    EXPECT_EQ(go->GetComponentInChildren<NotCopyable>(), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<NotCopyable>(true), deep);
}

} // namespace

namespace {

// Holds the three kinds of reference a clone has to deal with: an object inside the tree, an
// object outside it and a component inside it. The copy starts with the template's pointers, and
// RemapReferences passes each through the map: label and shadow become their copies, while table
// comes back unchanged because it was not cloned.
struct BallView : Engine::Component {
    GameObject* label = nullptr;         // inside the ball's own tree
    Engine::Ref<GameObject> table;       // outside it
    Engine::Component* shadow = nullptr; // a component of the tree
    void RemapReferences(const Engine::CloneMap& map) override {
        label = map.Map(label);
        table = map.Map(table);
        shadow = map.Map(shadow);
    }
};
struct Shadow : Engine::Component {};

class SceneCopies : public EngineTest::EngineTest {};

TEST_F(SceneCopies, ReferencesIntoTheCopiedTreePointAtTheCopies) {
    // A separate root, so it is not part of the tree being cloned and has no counterpart in the
    // map.
    GameObject* table = GameObject::Create("Table");
    GameObject* ball = GameObject::Create("Ball");
    GameObject* label = GameObject::Create("Label", &ball->transform());
    auto* view = ball->AddComponent<BallView>();
    view->label = label;
    view->table = table;
    // Placed on the child and held through a base pointer, so the map must handle components below
    // the root and without their exact type.
    view->shadow = label->AddComponent<Shadow>();

    GameObject* copy = GameObject::Instantiate(*ball);
    auto* copied = copy->GetComponent<BallView>();
    EXPECT_EQ(copied->label, copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copied->shadow, copy->transform().GetChild(0)->gameObject()->GetComponent<Shadow>());
    EXPECT_EQ(copied->table.Get(), table);
    EXPECT_EQ(view->label, label); // the template is untouched
}

} // namespace
