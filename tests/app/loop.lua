-- Never returns (a stuck script): only an interrupt or the time limit stops it.
Debug.Log("looping")
while true do end
