/*
 * Gathers the device library's name and its three set-up functions into one constant.
 */
#include "device/DeviceComponents.h"
#include "device/DeviceServices.h"
#include "device/DeviceWraps.h"
#include "shell/ClientLibrary.h"

// constinit demands a compile-time value, so the constant is ready before dynamic initializers
// run.
extern constinit const ClientLibrary kDeviceLibrary{"device", InstallDeviceServices, RegisterDeviceComponents,
                                                    AddDeviceWraps};
