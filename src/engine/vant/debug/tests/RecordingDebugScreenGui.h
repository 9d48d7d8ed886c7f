#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/vant/debug/DebugScreenGui.h"
#include "engine/vant/debug/DebugScreenText.h"
#include "vuz/vant/base/Allocator.h"

namespace DebugScreenTestSupport {

// A debug screen GUI that keeps the items it was asked for and logs the other calls.
class RecordingDebugScreenGui final : public Vant::DebugScreenGui {
public:
    struct Item {
        std::string kind;
        Vant::Math::Vector2 first;
        Vant::Math::Vector2 second;
        std::array<float, 4> colour{};
        float width = 0.0f;
        std::string text;
        std::string style;
    };

    bool HasScreen() const override { return screen; }
    void CreateScreen(float extent) override {
        screen = true;
        calls.push_back("screen " + std::to_string(static_cast<int>(extent)));
    }
    void CreateDefinitions() override { calls.push_back("definitions"); }
    void DestroyScreen() override {
        screen = false;
        items.clear();
        calls.push_back("destroy screen");
    }
    std::size_t GetItemCount() const override { return items.size(); }
    void DestroyItems() override { items.clear(); }
    void AddWindow(Vant::Math::Vector2 position, Vant::UtfStringView text, const float colour[4]) override {
        items.push_back(Make("window", position, {}, colour, 0.0f, text, {}));
    }
    void AddText(Vant::Math::Vector2 position, Vant::UtfStringView text, const float colour[4],
                 Vant::UtfStringView style) override {
        items.push_back(Make("text", position, {}, colour, 0.0f, text, style));
    }
    void AddLine(Vant::Math::Vector2 start, Vant::Math::Vector2 end, const float colour[4], float width) override {
        items.push_back(Make("line", start, end, colour, width, {}, {}));
    }
    void AddRectangle(Vant::Math::Vector2 corner, Vant::Math::Vector2 size, const float colour[4]) override {
        items.push_back(Make("rectangle", corner, size, colour, 0.0f, {}, {}));
    }
    void Update(float dt, Vant::GuiSceneState*, Vant::Math::Vector2 size, float scale) override {
        calls.push_back("update " + std::to_string(dt) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                        " " + std::to_string(scale));
    }
    Vant::Math::Vector2 GetSceneVector() const override { return {0.25f, 0.75f}; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Item& item : items)
            texts.push_back(item.text);
        return texts;
    }

    bool screen = false;
    std::vector<Item> items;
    std::vector<std::string> calls;

private:
    static Item Make(const char* kind, Vant::Math::Vector2 first, Vant::Math::Vector2 second, const float colour[4],
                     float width, Vant::UtfStringView text, Vant::UtfStringView style) {
        return Item{kind,
                    first,
                    second,
                    {colour[0], colour[1], colour[2], colour[3]},
                    width,
                    std::string(text.data(), text.size()),
                    std::string(style.data(), style.size())};
    }
};

// Identity camera: a world point (x, y, z) with x and y in [-1, 1] shows at (x / 2 + 0.5, 0.5 - y / 2).
inline void BuildIdentityFrame(Vant::DebugScreenText& screen) {
    screen.BuildFrame(Vant::Math::Matrix4::Identity(), Vant::Math::Matrix4::Identity(), {0.0f, 0.0f, 0.0f, 1.0f});
}

// Installs a recording GUI on the process's collector for one test and takes it away after, with
// whatever was queued.
class ProcessDebugScreen {
public:
    ProcessDebugScreen() {
        Vant::DebugScreenText& screen = Vant::DebugScreenText::GetInstance();
        auto owned = Vant::MakeUnique<RecordingDebugScreenGui>(Vant::GetAllocatorCore());
        gui = owned.get();
        screen.SetGui(std::move(owned));
        screen.Init();
        screen.Clear();
        BuildIdentityFrame(screen);
    }
    ~ProcessDebugScreen() {
        Vant::DebugScreenText& screen = Vant::DebugScreenText::GetInstance();
        screen.Clear();
        screen.SetGui(Vant::UniquePtr<Vant::DebugScreenGui>());
    }
    ProcessDebugScreen(const ProcessDebugScreen&) = delete;
    ProcessDebugScreen& operator=(const ProcessDebugScreen&) = delete;

    // The items of the texts queued since the last frame.
    RecordingDebugScreenGui& Frame() {
        BuildIdentityFrame(Vant::DebugScreenText::GetInstance());
        return *gui;
    }

    RecordingDebugScreenGui* gui = nullptr;
};

} // namespace DebugScreenTestSupport
