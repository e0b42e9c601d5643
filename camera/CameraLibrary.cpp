#include "camera/CameraComponents.h"
#include "camera/CameraServices.h"
#include "camera/CameraWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kCameraLibrary{"camera", InstallCameraServices, RegisterCameraComponents,
                                                    AddCameraWraps};
