#pragma once
// The design surface a form was laid out on. Kept for the stored layout; it changes nothing
// on the screen, since the application has one form for every kind of device.

#include <set>

#include "platform/rtl/components/component.h"

namespace ui {

enum class TDeviceKind { dkDesktop };
using enum TDeviceKind;

class TFormFactor : public rtl::TPersistent {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    const std::set<TDeviceKind>& Devices() const { return devices_; }
    void SetDevices(const std::set<TDeviceKind>& devices) { devices_ = devices; }

private:
    int width_ = 0;
    int height_ = 0;
    std::set<TDeviceKind> devices_;
};

}  // namespace ui
