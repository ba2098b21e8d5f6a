#include "Nodes/DlgNode_Proxy.h"

#include "Containers/Array.h"
#include "DlgContext.h"
#include "Logging/DlgLogger.h"
#include "Templates/Casts.h"

namespace
{
	// The proxies whose enter check is forwarding to another proxy right now, innermost last. A proxy
	// hands its target the node set as it received it, so the ordinary cycle guard never sees a proxy
	// that leads back to itself; this chain does. It is cleared while a non-proxy target is checked, so
	// that a path through a real node still ends by the ordinary guard.
	TArray<const UDlgNode_Proxy*>& ForwardingProxies()
	{
		static TArray<const UDlgNode_Proxy*> Chain;
		return Chain;
	}

	// Puts the chain back as it was when the guarded call returns.
	struct FScopedProxyChain
	{
		explicit FScopedProxyChain(const UDlgNode_Proxy* Proxy) { ForwardingProxies().Push(Proxy); }
		~FScopedProxyChain() { ForwardingProxies().Pop(false); }
	};

	struct FScopedDetachedChain
	{
		FScopedDetachedChain() : Saved(MoveTemp(ForwardingProxies())) { ForwardingProxies().Reset(); }
		~FScopedDetachedChain() { ForwardingProxies() = MoveTemp(Saved); }
		TArray<const UDlgNode_Proxy*> Saved;
	};
}

bool UDlgNode_Proxy::HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	FireNodeEnterEvents(Context);

	if (NodesEnteredWithThisStep.Contains(this))
	{
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("Proxy::HandleNodeEnter - the proxy node is already on this entry path (a loop of proxies and selectors), NodeIndex = %d"),
			NodeIndex)));
		return false;
	}
	NodesEnteredWithThisStep.Add(this);

	// A bad NodeIndex is reported by EnterNode.
	return Context.EnterNode(NodeIndex, NodesEnteredWithThisStep);
}

bool UDlgNode_Proxy::CheckNodeEnterConditions(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const
{
	if (ForwardingProxies().Contains(this))
	{
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("Proxy::CheckNodeEnterConditions - the chain of proxy nodes leads back to this proxy, NodeIndex = %d"), NodeIndex)));
		return false;
	}

	if (!Super::CheckNodeEnterConditions(Context, AlreadyVisitedNodes))
	{
		return false;
	}

	const UDlgNode* Target = Context.GetNodeFromIndex(NodeIndex);
	if (Target == nullptr)
	{
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("Proxy::CheckNodeEnterConditions - INVALID NodeIndex = %d: it does not name a node of the dialogue"), NodeIndex)));
		return false;
	}

	// The target is checked with the set as this proxy received it, without the proxy.
	if (Cast<UDlgNode_Proxy>(Target) != nullptr)
	{
		const FScopedProxyChain Chain(this);
		return Target->CheckNodeEnterConditions(Context, AlreadyVisitedNodes);
	}
	const FScopedDetachedChain Detached;
	return Target->CheckNodeEnterConditions(Context, AlreadyVisitedNodes);
}
