#include "generators/Torus.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Torus, DistanceMeasuresAcrossTheEdges) {
  struct Case {
    int32_t j, k;
    Extended y, x;
    Extended distance;
  } cases[] = {
      {1, 0, 0, 0, 1},                    // one row below
      {99, 0, 0, 0, 1},                   // one row above, across the top edge
      {0, 99, 0, 0, 1},                   // across the left edge
      {99, 99, 0, 0, std::sqrt(2.0L)},    // across the corner
      {0, 50, 0, 0, 50},                  // an exact half period stays (half to even: 0)
      {0, 51, 0, 0, 49},                  // beyond the half the way round is shorter
      {0, 0, 99.5f, 0.25f, std::sqrt(0.25L + 0.0625L)},
      {50, 50, 0, 0, std::sqrt(5000.0L)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TorusDistance(c.j, c.k, c.y, c.x, 100, 100), c.distance) << c.j << "," << c.k;
}
