// A mesh's check before upload reads only the indices marked changed since the last check,
// and still finds every index past the vertices, however the edits and uploads interleave.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace {

using platform::Mesh;

// Two triangles over four vertices, checked once.
Mesh Checked() {
  Mesh mesh;
  mesh.SetVertices(std::vector<glm::vec3>(4, glm::vec3(0.0f)));
  mesh.SetIndices({0, 1, 2, 2, 1, 3});
  EXPECT_TRUE(mesh.IsValid());
  mesh.ForgetChanges();
  return mesh;
}

TEST(MeshTest, TheCheckFindsIndicesPastTheVerticesAfterPartialEdits) {
  struct Case {
    std::string name;
    std::function<void(Mesh&)> edit;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"AnIndexPastTheEndInTheMarkedRange",
       [](Mesh& m) {
         m.mutableIndices()[4] = 4;
         m.MarkChanged({}, {3, 6});
       },
       false},
      {"AnIndexMadeSmaller",
       [](Mesh& m) {
         m.mutableIndices()[5] = 0;
         m.MarkChanged({}, {3, 6});
       },
       true},
      {"FewerVerticesThanTheIndicesName",
       [](Mesh& m) { m.SetVertices(std::vector<glm::vec3>(3, glm::vec3(0.0f))); }, false},
      // The bound from before, 4, is past the three vertices left: only a fresh read tells.
      {"FewerVerticesAfterTheIndicesShrank",
       [](Mesh& m) {
         m.mutableIndices() = {0, 1, 2, 2, 1, 0};
         m.MarkChanged({}, {3, 6});
         ASSERT_TRUE(m.IsValid());
         m.mutableVertices().resize(3);
         m.MarkChanged({}, {});
       },
       true},
      // An edit uploaded without a check is no longer marked: the next check reads it all.
      {"AnEditUploadedUnchecked",
       [](Mesh& m) {
         m.mutableIndices()[0] = 7;
         m.MarkChanged({}, {0, 3});
         m.ForgetChanges();
         m.mutableIndices()[5] = 2;
         m.MarkChanged({}, {3, 6});
       },
       false},
      {"ALighterTrianglePastTheEnd",
       [](Mesh& m) {
         m.mutableLodIndices() = {0, 1, 9};
         m.MarkLodChanged();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh = Checked();
    c.edit(mesh);
    EXPECT_EQ(mesh.IsValid(), c.valid);
    // A copy checks everything afresh and agrees.
    EXPECT_EQ(Mesh(mesh).IsValid(), c.valid);
  }
}

}  // namespace
