#pragma once
// What the timer display reads of one power-up: its remaining-time fraction (1 when started,
// 0 when not running).
class FloatVariable;

struct PickUpInfo {
    FloatVariable* pickUpTimer = nullptr;
};
