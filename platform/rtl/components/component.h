#pragma once
// TObject, TPersistent and TComponent: run-time class information and ownership.
// An owner holds the components it owns and frees them when it is freed itself.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace rtl {

struct TClassInfo;
struct StreamValue;

class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    UnicodeString ClassName() const;
    bool InheritsFrom(const TClassInfo& ancestor) const;
};

class TPersistent : public TObject {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
};

class TComponent : public TPersistent {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    TComponent* Owner() const { return owner_; }
    const UnicodeString& Name() const { return name_; }
    void SetName(UnicodeString name) { name_ = std::move(name); }

    // Ownership: the owner frees its components, last inserted first.
    TComponent& InsertComponent(std::unique_ptr<TComponent> component);
    std::unique_ptr<TComponent> RemoveComponent(TComponent& component);
    void DestroyComponents();
    std::size_t ComponentCount() const { return components_.size(); }
    TComponent* Components(std::size_t index) const { return components_.at(index).get(); }

    // Set while the component is being read from a stored layout; Loaded() clears it.
    bool IsLoading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

    // Called by the stream reader with the object whose child this component is stored as.
    virtual void SetParentComponent(TComponent* parent);

    // A stored property the class does not publish; returns false when it is unknown.
    // Components keep "Left" and "Top" as the two halves of their design information.
    virtual bool ReadDefinedProperty(std::u16string_view name, const StreamValue& value);
    std::int32_t DesignInfo() const { return design_info_; }

private:
    TComponent* owner_ = nullptr;
    UnicodeString name_;
    std::vector<std::unique_ptr<TComponent>> components_;
    bool loading_ = false;
    std::int32_t design_info_ = 0;
};

}  // namespace rtl
