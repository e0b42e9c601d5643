/*
 * Makes the two Voronoi test components and their settable fields, a number for TestScript and a
 * list of object handles for TestScript2, available to the component registry through an offer
 * under the name "demo".
 */
#include "demo/voronoi/VoronoiTestScenes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

namespace voronoi_test_scenes_fields {

void RegisterVoronoiTestScenesComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    registry.Register<TestScript>("TestScript").Field(Member("max", &TestScript::max));
    registry.Register<TestScript2>("TestScript2")
        .Field(RefList("movingObjects", &TestScript2::movingObjects));
}

const shell::ClassOffer kVoronoiTestScenesOffer{"demo", nullptr, RegisterVoronoiTestScenesComponents};

}  // namespace voronoi_test_scenes_fields
