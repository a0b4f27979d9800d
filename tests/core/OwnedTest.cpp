/*
 * Checks that a handle is closed once, by whichever Owned holds it last. closeResource frees
 * nothing but writes the id to the shared list closed, from which the test reads both how often
 * and in what order handles were closed.
 */
#include "core/Owned.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tintwell {
namespace {

struct Resource {
    int id;
};
std::vector<int> closed;
void closeResource(Resource* r) {
    closed.push_back(r->id);
}
using OwnedResource = Owned<Resource*, closeResource>;

TEST(Owned, ClosesEachHandleOnceWhereverItMovesAndNeverAnEmptyOne) {
    closed.clear();
    Resource a{1}, b{2}, c{3};
    {
        OwnedResource first(&a);
        OwnedResource second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), &a);
        EXPECT_TRUE(closed.empty());

        second.reset(&b); // the old one closed at once
        EXPECT_EQ(closed, std::vector<int>{1});

        OwnedResource third(&c);
        third = std::move(second); // c closed, b now third's
        EXPECT_EQ(closed, (std::vector<int>{1, 3}));

        OwnedResource empty;
        OwnedResource kept(&a);
        Resource* released = kept.release(); // given away, not closed
        EXPECT_EQ(released, &a);
    }
    // Leaving the block adds only b's 2, from third. The others hold nothing by then: first and
    // second were moved from, and kept released a.
    EXPECT_EQ(closed, (std::vector<int>{1, 3, 2}));
    static_assert(!std::is_copy_constructible_v<OwnedResource>);
    static_assert(!std::is_copy_assignable_v<OwnedResource>);
    static_assert(sizeof(OwnedResource) == sizeof(Resource*));
}

} // namespace
} // namespace tintwell
