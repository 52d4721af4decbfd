#pragma once
// Shared variables, small assets that several components read and write. The authored
// value is the initial value; the run-time value is what components use. Run-time values are not
// saved (persistent state goes through the save store).
//
// An asset is created with its authored value; constructing it counts as the asset loading, and
// OnAfterLoad() repeats that reset (call it when the engine reloads the asset).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"

class FloatVariable {
public:
    FloatVariable() = default;
    explicit FloatVariable(float value, std::string assetName = "")
        : name(std::move(assetName)), _value(value), RuntimeValue(value) {}

    std::string name;
    float _value = 0;        // authored
    float RuntimeValue = 0;  // what components read and write

    float GetInitialeValue() const { return _value; }
    void OnAfterLoad() { RuntimeValue = _value; }
};

class BoolVariable {
public:
    BoolVariable() = default;
    explicit BoolVariable(bool value, std::string assetName = "")
        : name(std::move(assetName)), _value(value), _runTimeValue(value) {}

    std::string name;
    bool _value = false;  // authored
    bool _runTimeValue = false;
    /// Called after every set of the run-time value (also when it did not change) with the new
    /// value, and after the asset loads.
    std::function<void(bool)> OnRunTimeCallBack;

    bool RuntimeValue() const { return _runTimeValue; }
    void SetRuntimeValue(bool value) {
        _runTimeValue = value;
        if (OnRunTimeCallBack) OnRunTimeCallBack(_runTimeValue);
    }
    void OnAfterLoad() {
        _runTimeValue = _value;
        if (OnRunTimeCallBack) OnRunTimeCallBack(_runTimeValue);
    }
};

class VectorVariable {
public:
    VectorVariable() = default;
    explicit VectorVariable(const engine::Vec3& value, std::string assetName = "")
        : name(std::move(assetName)), _value(value), RuntimeValue(value) {}

    std::string name;
    engine::Vec3 _value{0.0f};  // authored
    engine::Vec3 RuntimeValue{0.0f};

    void OnAfterLoad() { RuntimeValue = _value; }
};

/// A plain shared value, no separate run-time copy.
class IntVariable {
public:
    IntVariable() = default;
    explicit IntVariable(int32_t value, std::string assetName = "")
        : name(std::move(assetName)), Value(value) {}

    std::string name;
    int32_t Value = 0;
};

/// A float field that is either a constant or a shared variable (a serialisable field type).
struct FloatReference {
    bool UseConstant = true;
    float ConstantValue = 0;
    FloatVariable* Variable = nullptr;

    FloatReference() = default;
    explicit FloatReference(float constant) : UseConstant(true), ConstantValue(constant) {}
    explicit FloatReference(FloatVariable* variable) : UseConstant(false), Variable(variable) {}

    /// ConstantValue when UseConstant, else the variable's run-time value (0 without a variable).
    float Value() const {
        if (UseConstant) return ConstantValue;
        return Variable ? Variable->RuntimeValue : 0.0f;
    }
    operator float() const { return Value(); }
};
