#pragma once
// The languages the game can speak, stored by their number.
enum class AllAvailableLanguages : int {
    English = 0,
    Hindi = 1,
    Tamil = 2,
    Spanish = 3,
    Portuguese = 4,
    BahasaIndonesian = 5,
    Russian = 6,
    Arabic = 7,
    EnglishUSA = 8,
};
