// How often an error reached the application's backstop in this test
// program: its application object is built with CountBackstopHit, the mark
// the tests' build of the program leaves.
#pragma once

namespace trumbel::testing_support {

inline int backstopHits = 0;

inline void CountBackstopHit() {
    ++backstopHits;
}

} // namespace trumbel::testing_support
