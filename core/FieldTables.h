#pragma once
// Where the chests and scrolls are, and what they give in each round.
#include <array>
#include <cstdint>

struct FieldSpot {
  std::int16_t col;
  std::int16_t row;
  std::array<std::int16_t, 3> item;  // rounds 1, 2, 3
};

inline constexpr int ChestCount = 15;
inline constexpr int ScrollSpotCount = 4;

inline constexpr std::array<FieldSpot, ChestCount> ChestTable{{
    {3, 3, {1, 5, 9}},
    {2, 1, {21, 24, 48}},
    {2, 2, {29, 32, 27}},
    {3, 1, {13, 16, 10}},
    {1, 1, {2, 6, 35}},
    {1, 3, {30, 33, 19}},
    {1, 4, {14, 17, 48}},
    {1, 5, {22, 25, 11}},
    {2, 4, {47, 48, 20}},
    {4, 5, {3, 7, 49}},
    {4, 4, {23, 26, 28}},
    {5, 3, {15, 18, 36}},
    {4, 2, {47, 48, 49}},
    {4, 1, {31, 34, 49}},
    {5, 1, {4, 8, 12}},
}};

// Spot 3 is on the hidden screen and gives the last scroll in every round.
inline constexpr std::array<FieldSpot, ScrollSpotCount> ScrollTable{{
    {1, 3, {37, 40, 43}},
    {3, 4, {38, 41, 44}},
    {3, 2, {39, 42, 45}},
    {6, 4, {46, 46, 46}},
}};
