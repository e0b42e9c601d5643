-- Never returns, and its loop is one the compiler makes into machine code, which no hook
-- reaches: the client ends itself once the grace after the stop has passed.
Debug.Log("looping compiled")
while true do end
