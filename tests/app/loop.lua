-- Never returns: only an interrupt or the time limit stops it (a loop calling C, run by the interpreter).
Debug.Log("looping")
while true do os.clock() end
