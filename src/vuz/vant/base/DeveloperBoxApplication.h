#pragma once

namespace Vant {

// What the box needs of the application object: its name for the title and a way out of exclusive
// full screen, so the box is not hidden behind the game.
class DeveloperBoxApplication {
public:
    virtual ~DeveloperBoxApplication() = default;
    virtual const char* GetName() = 0;
    virtual bool IsExclusiveFullScreen() = 0;
    virtual void ForceMinimise() = 0;
};

} // namespace Vant
