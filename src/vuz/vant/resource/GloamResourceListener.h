#pragma once

namespace Vant {

class Vfs;

// Where the render layer's resources meet the engine's: the render layer implements it (creating
// its "general" resource group and serving that group's file requests from the virtual file
// system), and the resource manager installs it when it starts and uninstalls it when it stops.
class GloamResourceListener {
public:
    virtual ~GloamResourceListener();

    // Creates the group "general" and becomes the render layer's loading listener.
    virtual void Install(Vfs* vfs) = 0;
    // Unloads the reloadable resources of "general", stops being the loading listener and
    // destroys "general".
    virtual void Uninstall() = 0;
};

} // namespace Vant
