#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"

namespace Vant {

// Receives key and button presses with the device they came from, on the input context's thread.
class InputDeviceListener {
public:
    InputDeviceListener() = default;
    InputDeviceListener(const InputDeviceListener&) = delete;
    InputDeviceListener& operator=(const InputDeviceListener&) = delete;
    virtual ~InputDeviceListener();

    virtual void OnKeyPressed(const ControllerId& device, std::uint32_t code) = 0;
};

// The application's input context as the sign-in sees it until the input layer lands: the devices
// it lists (kind first) and the listeners it tells of presses.
class InputDevicePort {
public:
    InputDevicePort() = default;
    InputDevicePort(const InputDevicePort&) = delete;
    InputDevicePort& operator=(const InputDevicePort&) = delete;
    virtual ~InputDevicePort();

    virtual Vector<ControllerId> GetDevices() const = 0;
    virtual void AddListener(InputDeviceListener* listener) = 0;
    virtual void RemoveListener(InputDeviceListener* listener) = 0;
};

} // namespace Vant
