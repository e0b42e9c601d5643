-- Held up in native code, where no hook reaches: only ending the process stops it.
Debug.Log("sleeping")
require("socket.core").sleep(600)
