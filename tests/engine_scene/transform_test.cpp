// Rectangle transforms: rectangles from anchors, world <-> local, re-parenting.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;
using scene_test::ExpectNear;

TEST(RectTransform, RectAndLocalPositionFromAnchorsAndPivot) {
  Scene scene;
  GameObject* parent = scene.Create("Parent");
  parent->rect().SetSizeDelta({400, 200});
  parent->rect().SetPivot({0, 0});  // parent rect spans (0,0)..(400,200)
  GameObject* child = parent->AddChild("Child");

  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectSize;
    Vector2 expectLocal;  // pivot position in the parent's space
  };
  const Case cases[] = {
      // centred anchor: pivot at parent centre + offset
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {100, 50}, {100, 50}, {210, 95}},
      // stretched: size follows the parent, less the inset
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {380, 190}, {200, 100}},
      // top-left anchor with a top-left pivot, as layout groups place entries
      {{0, 1}, {0, 1}, {0, 1}, {15, -30}, {80, 40}, {80, 40}, {15, 170}},
      // stretched horizontally only, pivot at the bottom
      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 60}, {400, 60}, {200, 100}},
  };
  for (const Case& c : cases) {
    RectTransform& rt = child->rect();
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    ExpectNear(rt.size(), c.expectSize);
    ExpectNear(rt.localPosition().xy(), c.expectLocal);
    const Rect r = rt.rect();
    ExpectNear(r.min(), {-c.pivot.x * c.expectSize.x, -c.pivot.y * c.expectSize.y});
    // Setting the local position back gives the same anchored position.
    rt.SetLocalPosition(rt.localPosition());
    ExpectNear(rt.anchoredPosition(), c.anchoredPosition);
  }
  // The anchored position is what stays when the parent resizes.
  child->rect().SetAnchorMin({1, 1});
  child->rect().SetAnchorMax({1, 1});
  child->rect().SetAnchoredPosition({-10, -10});
  parent->rect().SetSizeDelta({800, 200});
  ExpectNear(child->rect().localPosition().xy(), {790, 190});
  child->rect().SetSizeWithCurrentAnchors(0, 123);
  EXPECT_FLOAT_EQ(child->rect().size().x, 123);
}

TEST(RectTransform, WorldAndLocalWithRotationAndNegativeScale) {
  Scene scene;
  GameObject* parent = scene.Create("Parent");
  parent->rect().SetLocalPosition({100, 50, 0});
  parent->rect().SetLocalEulerAngles({0, 0, 90});
  parent->rect().SetLocalScale({-2, 1, 1});
  GameObject* child = parent->AddChild("Child");
  child->rect().SetLocalPosition({10, 0, 0});

  // (10, 0) scaled to (-20, 0), turned 90 degrees to (0, -20), moved by (100, 50).
  ExpectNear(child->rect().position(), {100, 30, 0});
  ExpectNear(child->rect().InverseTransformPoint({100, 30, 0}), {0, 0, 0});
  ExpectNear(parent->rect().InverseTransformPoint({100, 30, 0}), {10, 0, 0});
  // A point one unit along the child's local y: scale 1, then turned to (-1, 0).
  ExpectNear(child->rect().TransformPoint({0, 1, 0}), {99, 30, 0});
  ExpectNear(child->rect().lossyScale(), {-2, 1, 1});

  // Setting the world position finds the local position that lands there.
  child->rect().SetPosition({90, 70, 0});
  ExpectNear(child->rect().position(), {90, 70, 0});
  ExpectNear(child->rect().localPosition(), {-10, 10, 0});

  // Whole Euler vectors.
  struct Case {
    Vector3 euler;
    Vector3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 180}, {1, 2, 0}, {-1, -2, 0}},
      {{0, 180, 0}, {1, 2, 0}, {-1, 2, 0}},   // mirrored left to right
      {{180, 0, 0}, {1, 2, 0}, {1, -2, 0}},   // upside down
      {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
      {{0, 0, 450}, {1, 0, 0}, {0, 1, 0}},    // beyond a full turn
  };
  GameObject* o = scene.Create("Rotated");
  for (const Case& c : cases) {
    o->rect().SetLocalEulerAngles(c.euler);
    ExpectNear(o->rect().TransformPoint(c.in), c.out);
    ExpectNear(o->rect().InverseTransformPoint(c.out), c.in);
    EXPECT_EQ(o->rect().localEulerAngles(), c.euler);  // read back as set
  }
}

TEST(RectTransform, SetParentKeepsWorldPlacementOrLocalValues) {
  Scene scene;
  struct ParentSetup {
    Vector3 pos, euler, scale;
  };
  const ParentSetup parents[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{30, -20, 0}, {0, 0, 45}, {2, 2, 1}},
      {{-5, 8, 0}, {0, 0, 180}, {-1, 1, 1}},
      {{12, 3, 0}, {0, 0, 30}, {0.5f, -0.5f, 1}},
  };
  GameObject* start = scene.Create("Start");
  start->rect().SetLocalPosition({7, 9, 0});
  start->rect().SetLocalEulerAngles({0, 0, 20});
  start->rect().SetLocalScale({1.5f, 1.5f, 1});

  for (const ParentSetup& p : parents) {
    GameObject* item = start->AddChild("Item");
    item->rect().SetSizeDelta({40, 20});
    item->rect().SetLocalPosition({3, 4, 0});
    item->rect().SetLocalEulerAngles({0, 0, 15});
    item->rect().SetLocalScale({-1, 1, 1});
    Vector3 before[4];
    item->rect().GetWorldCorners(before);

    GameObject* target = scene.Create("Target");
    target->rect().SetLocalPosition(p.pos);
    target->rect().SetLocalEulerAngles(p.euler);
    target->rect().SetLocalScale(p.scale);
    item->SetParent(target, true);
    ASSERT_EQ(item->parent(), target);
    Vector3 after[4];
    item->rect().GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], 2e-3f);

    // Without worldPositionStays the local values are kept as they are.
    const Vector2 ap = item->rect().anchoredPosition();
    const Vector3 scale = item->rect().localScale();
    item->SetParent(start, false);
    EXPECT_EQ(item->rect().anchoredPosition(), ap);
    EXPECT_EQ(item->rect().localScale(), scale);
    Destroy(target);
    Destroy(item);
    Scene::FlushDestroyed();
  }

  // To the scene root (null parent) keeps the world placement as well.
  GameObject* child = start->AddChild("Child");
  child->rect().SetLocalPosition({10, 0, 0});
  const Vector3 world = child->rect().position();
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(scene.Find("Child"), child);
  ExpectNear(child->rect().position(), world);
}

TEST(Matrix, DecomposeRoundTripsAndInverse) {
  const Vector3 ts[] = {{1, 2, 3}, {-4, 0, 0}};
  const Vector3 es[] = {{0, 0, 0}, {0, 0, 135}, {20, 30, 40}, {0, 0, 270}};
  const Vector3 ss[] = {{1, 1, 1}, {2, 0.5f, 1}, {-1, 1, 1}, {-2, 3, 1}};
  for (const Vector3& t : ts)
    for (const Vector3& e : es)
      for (const Vector3& s : ss) {
        const Matrix4x4 m = Matrix4x4::TRS(t, e, s);
        Vector3 t2, e2, s2;
        m.Decompose(t2, e2, s2);
        const Matrix4x4 back = Matrix4x4::TRS(t2, e2, s2);
        const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -2, 5}};
        for (const Vector3& p : probes) {
          ExpectNear(back.MultiplyPoint(p), m.MultiplyPoint(p), 1e-3f);
          ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
        }
      }
  // A zero scale has no inverse: everything maps to the origin instead of NaN.
  const Matrix4x4 flat = Matrix4x4::Scale({0, 1, 1});
  ExpectNear(flat.Inverse().MultiplyPoint({5, 5, 5}), {0, 0, 0});
  // Flat along z only (a window popping open from scale (0.3, 0.1, 0)): the
  // plane still maps back, turned and moved, its points at z 0.
  const Matrix4x4 flatZ = Matrix4x4::TRS({40, -30, 7}, {0, 0, 30}, {0.3f, 0.1f, 0});
  for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{120, -45, 0}, Vector3{-8, 600, 0}})
    ExpectNear(flatZ.Inverse().MultiplyPoint(flatZ.MultiplyPoint(p)), p, 1e-2f);
  // Flat along x and z: nothing left to invert.
  ExpectNear(Matrix4x4::Scale({0, 1, 0}).Inverse().MultiplyPoint({5, 5, 5}), {0, 0, 0});
}
