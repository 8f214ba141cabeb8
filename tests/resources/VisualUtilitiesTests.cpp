// The attribute triangle, the tall-phone masks and the character textures.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/native/Device.h"
#include "resources/AttributeShape.h"
#include "resources/ImageTextManager.h"
#include "resources/IphoneXBGManager.h"

using Engine::float3;
using Engine::float4;
using Engine::GameObject;

namespace {

// Starts and ends each test on a fresh runtime. The mask container is static and would otherwise
// hand entries for destroyed objects to the next test, and the device facts are reset because the
// mask tests change them.
class Visuals : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override {
        IphoneXBGManager::BGContainer.clear();
        Native::Device::Reset();
        Engine::Runtime::Reset();
    }

    // A shape object with a mesh filter, a renderer and corners Pt1..Pt3 (Pt3 one level deeper).
    static AttributeShape* Shape(float3 p1, float3 p2, float3 p3) {
        GameObject* go = GameObject::Create("Shape");
        // The object stays inactive while it is put together, so the shape finds its mesh filter,
        // its renderer and all three corners in place when it is activated.
        go->SetActive(false);
        go->AddComponent<Engine::MeshFilter>();
        go->AddComponent<Engine::MeshRenderer>();
        GameObject::Create("Pt1", &go->transform())->transform().SetLocalPosition(p1);
        GameObject::Create("Pt2", &go->transform())->transform().SetLocalPosition(p2);
        GameObject* group = GameObject::Create("Group", &go->transform());
        // The deeper level shows that the corner is found among all descendants and not just among
        // the direct children.
        GameObject::Create("Pt3", &group->transform())->transform().SetLocalPosition(p3);
        auto* shape = go->AddComponent<AttributeShape>();
        go->SetActive(true);
        return shape;
    }
    // Returns a copy of the renderer's current properties. A block read before Draw does not
    // follow later changes, so the tests fetch it again after each Draw.
    static Engine::MaterialPropertyBlock Block(AttributeShape* s) {
        Engine::MaterialPropertyBlock b;
        s->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(b);
        return b;
    }
};

} // namespace

TEST_F(Visuals, TheTriangleFillsItsPropertyBlock) {
    // P2 and P3 lie on the x axis and P1 sits one unit above their edge, so the expected normal is
    // straight up and the expected distance is 1.
    AttributeShape* s = Shape({0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(s->_baseColor, (Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    s->SetRimPower(2.0f, 3.0f);
    s->SetRatio(0.25f, 0.5f);
    s->SetMinAlphaMul(0.1f);
    s->SetMaskColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Block(s).isEmpty()); // nothing until Draw
    s->Draw();
    const Engine::MaterialPropertyBlock b = Block(s);
    // The vectors carry 1 as their fourth component, for the normal as well as for the points.
    EXPECT_EQ(b.GetVector("_EdgeNor"), (float4{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(b.GetVector("_EdgePoint"), (float4{-1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(b.GetVector("_OtherEdgePoint"), (float4{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(b.GetFloat("_Len"), 1.0f);
    // This is 1 although P2 and P3 lie 2 apart, so the value is not the full distance between
    // those two corners.
    EXPECT_EQ(b.GetFloat("_EdgeLen"), 1.0f);
    // The edge properties take the second argument of each setter: 3 from SetRimPower(2, 3) and
    // 0.5 from SetRatio(0.25, 0.5).
    EXPECT_EQ(b.GetFloat("_EdgeRimPower"), 3.0f);
    EXPECT_EQ(b.GetFloat("_EdgeRatio"), 0.5f);
    EXPECT_EQ(b.GetFloat("_MinAlphaMul"), 0.1f);
    EXPECT_EQ(b.GetColor("_MaskColor"), (Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    const auto& mesh = *s->GetComponent<Engine::MeshFilter>()->mesh;
    EXPECT_EQ(mesh.vertices()[2], (float3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.uv().size(), 3u);

    // Corners moved through the setters, in world space under a moved shape.
    s->gameObject()->transform().SetPosition({10.0f, 0.0f, 0.0f});
    s->SetPt1Pos(0.0f, -2.0f, 0.0f); // P1 below the edge: the normal points down
    s->Draw();
    EXPECT_EQ(Block(s).GetVector("_EdgeNor"), (float4{0.0f, -1.0f, 0.0f, 1.0f}));
    // P1 is now at y = -2 and the edge still at y = 0, so the distance is 2.
    EXPECT_EQ(Block(s).GetFloat("_Len"), 2.0f);
    EXPECT_EQ(Block(s).GetVector("_EdgePoint"), (float4{9.0f, 0.0f, 0.0f, 1.0f}));
}

// The normal has length 1, stands at right angles to the edge from p2 to p3 and points to the side
// where p1 lies. An edge with no usable length gives the zero vector instead of a division by
// almost nothing.
TEST_F(Visuals, EdgeNormals) {
    struct Case {
        float3 p1, p2, p3, n;
    };
    // The short edge measures 0.000005 and already counts as no edge. In the last row the edge is
    // vertical and p1 lies to its left, so the normal points to -x.
    const Case cases[] = {
        {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}},        {{0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}},         // no edge
        {{0, 1, 0}, {0, 0, 0}, {0.000005f, 0, 0}, {0, 0, 0}}, // too short
        {{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}},
    };
    // The p3 values are printed on a failure to help tell the rows apart.
    for (const Case& c : cases)
        EXPECT_EQ(AttributeShape::EdgeNormal(c.p1, c.p2, c.p3), c.n) << c.p3.x << " " << c.p3.y;
}

TEST_F(Visuals, AMissingCornerIsAnError) {
    AttributeShape* s = Shape({}, {}, {});
    // Destroyed immediately, so the corner is missing in the very next call without a frame in
    // between.
    Engine::Object::DestroyImmediate(s->pt2.Get());
    EXPECT_THROW(s->SetPt2Pos(1.0f, 0.0f, 0.0f), std::logic_error);
    EXPECT_THROW(s->Draw(), std::logic_error);
    // Only the calls that need the lost corner fail; moving P1 still works.
    s->SetPt1Pos(1.0f, 0.0f, 0.0f);
}

namespace {

// Builds the scene the masks look for: a UISystem object with a 2D canvas, a 3D canvas and a
// camera. The names must match, since the component is given no pointers to these objects.
struct Masks : Visuals {
    void SetUp() override {
        Visuals::SetUp();
        ui = GameObject::Create("UISystem");
        Engine::SceneManager::DontDestroyOnLoad(ui);
        canvas2D = GameObject::Create("IphoneX2DCanvas", &ui->transform());
        canvas3D = GameObject::Create("IphoneX3DCanvas", &ui->transform());
        camera = GameObject::Create("IphoneX3DCamera", &ui->transform())->AddComponent<Engine::Camera>();
        // A depth different from the 0 that a shown world mask sets, so the tests can tell a
        // raised camera from one that was left alone or put back.
        camera->depth = -10.0f;
        for (const char* path : {"Assets/External/Prefabs/Prefab_UI/IphoneXBG/ImageMask",
                                 "Assets/External/Prefabs/Prefab_UI/IphoneXBG/WorldImageBG"})
            Engine::Prefabs::Register(path, [](GameObject& root) {
                GameObject::Create("Picture", &root.transform())->AddComponent<Engine::Image>();
            });
    }
    // The default size is the portrait screen that counts as the tall phone. Platform 1 means
    // iPhone here and 2 any other device; both the platform and the size must be set before an
    // owner is created.
    void Phone(bool iphone, int width = 1125, int height = 2436) {
        Engine::Screen::SetResolution(width, height);
        Native::Device::Update([iphone](Native::DeviceFacts& f) { f.platform = iphone ? 1 : 2; });
    }
    // A picture object named name with a mask component of that kind, created active.
    IphoneXBGManager* Owner(const char* name, int type) {
        GameObject* go = GameObject::Create(name);
        // BGType has to be set before the component becomes active, because the mask is chosen and
        // made on activation.
        go->SetActive(false);
        auto* image = go->AddComponent<Engine::Image>();
        // A half-transparent red that no default would produce, so finding it on the mask proves
        // that the colour was copied.
        image->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
        auto* m = go->AddComponent<IphoneXBGManager>();
        m->BGType = type;
        go->SetActive(true);
        return m;
    }
    GameObject *ui = nullptr, *canvas2D = nullptr, *canvas3D = nullptr;
    Engine::Camera* camera = nullptr;
};

} // namespace

TEST_F(Masks, OnTheTallIphoneAWorldPictureHidesItselfAndShowsItsMask) {
    Phone(true);
    IphoneXBGManager* m = Owner("Avatar", 1);
    EXPECT_TRUE(m->IsIphoneX);
    // The world picture's own image is switched off while the mask, which takes over its name and
    // colour, is drawn on the 3D canvas.
    EXPECT_FALSE(m->GetComponent<Engine::Image>()->enabled());
    ASSERT_EQ(canvas3D->transform().childCount(), 1);
    GameObject* mask = canvas3D->transform().GetChild(0)->gameObject();
    EXPECT_EQ(mask->name(), "Avatar");
    EXPECT_EQ(mask->transform().GetChild(0)->gameObject()->GetComponent<Engine::Image>()->color(),
              (Engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(camera->depth, 0.0f);

    // Disabling hides the mask without destroying it and puts the camera back to -10. That is why
    // enabling again can reuse it and the canvas still has one child.
    m->SetEnabled(false);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(camera->depth, -10.0f);
    m->SetEnabled(true); // the same mask again
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(canvas3D->transform().childCount(), 1);
    EXPECT_EQ(IphoneXBGManager::BGContainer.size(), 1u);
}

TEST_F(Masks, AnyOtherScreenDoesNothing) {
    struct Case {
        bool iphone;
        int width, height;
    };
    // One condition fails in each case: the right size on another platform, an iPhone with another
    // resolution, and the right numbers turned to landscape.
    for (Case c : {Case{false, 1125, 2436}, Case{true, 1170, 2532}, Case{true, 2436, 1125}}) {
        Phone(c.iphone, c.width, c.height);
        IphoneXBGManager* m = Owner("Other", 1);
        EXPECT_FALSE(m->IsIphoneX);
        EXPECT_TRUE(m->GetComponent<Engine::Image>()->enabled());
        // Disabling must be harmless too when no mask was ever made.
        m->SetEnabled(false);
        EXPECT_EQ(canvas3D->transform().childCount(), 0);
        EXPECT_EQ(camera->depth, -10.0f);
        Engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(Masks, InterfacePicturesMaskOnTheTwoDCanvasWithoutTouchingTheCamera) {
    Phone(true);
    IphoneXBGManager* m = Owner("Banner", 0);
    // With BGType 0 the picture itself stays visible, unlike the world pictures of type 1.
    EXPECT_TRUE(m->GetComponent<Engine::Image>()->enabled());
    EXPECT_EQ(canvas2D->transform().childCount(), 1);
    EXPECT_EQ(camera->depth, -10.0f);
    // A mask dropped from the container is still found by name under the canvas.
    IphoneXBGManager::BGContainer.clear();
    m->SetEnabled(false);
    EXPECT_FALSE(canvas2D->transform().GetChild(0)->gameObject()->activeSelf());
    // A BGType that is neither 0 nor 1 does nothing.
    IphoneXBGManager* bad = Owner("Bad", 7);
    bad->SetEnabled(false);
    // The one child is still the mask of Banner; the unknown type added none, either on creation
    // or on disabling.
    EXPECT_EQ(canvas2D->transform().childCount(), 1);
}

// Uses no fixture, so it resets the runtime itself at both ends. The instance lives on after the
// test, which is why its textures must be cleared as well.
TEST(ImageTextManager, OneInstanceAndKnownKeysOnly) {
    Engine::Runtime::Reset();
    ImageTextManager& m = ImageTextManager::getInstance();
    EXPECT_EQ(&m, &ImageTextManager::getInstance());
    // The constructor can be called from outside, so it guards the single instance by throwing
    // once one exists.
    EXPECT_THROW(ImageTextManager second, std::logic_error);
    // A 1 by 1 texture needs four bytes of pixel data.
    auto* texture =
        Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("num_7", 1, 1, std::vector<std::uint8_t>(4)));
    m.textures["num_7"] = texture;
    Engine::Ref<Engine::Texture2D> ref(texture);
    // The key is the prefix with the character appended, so "num_" and '7' find num_7. A key that
    // is not in the map throws and does not return null.
    EXPECT_EQ(m.getTexture("num_", '7'), texture);
    EXPECT_THROW(m.getTexture("num_", '8'), std::out_of_range);
    m.clean();
    EXPECT_TRUE(m.textures.empty());
    // Cleaning releases the textures themselves and does not just forget the pointers.
    EXPECT_FALSE(ref);
    Engine::Runtime::Reset();
}
